#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace nemosa {

/// The pay slips ("개별급여명세서"): the pay rows of a month, their row check, the report request
/// of the slips and the hand-over of saved PDF slips to the messenger.
class TfmRpt_Pay_List2 : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmRpt_Pay_List2(QWidget* parent = nullptr);

    QLineEdit* eYear() const { return m_year; }
    QComboBox* eMonth() const { return m_month; }
    QComboBox* eDiv() const { return m_div; }
    QComboBox* cDiv2() const { return m_layout; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QTableView* grid() const { return m_grid; }
    DataSetModel& model() { return m_model; }
    const QString& lastRequest() const { return m_lastRequest; }

    /// Asks for the PDF files to hand over (an open-file dialog unless replaced).
    void setFilePicker(std::function<QStringList()> picker) { m_pickFiles = std::move(picker); }
    /// The folder the file dialog starts in: the installation's "급여배포" folder.
    static QString DistributionFolder();

    QString Proc_FitData() const;

public slots:
    void FormShow() override;
    void btnActClick();
    void btnPrintClick();
    void btnBorutakClick();

protected:
    void done(int result) override;

private:
    DataSetModel m_model;
    QLineEdit* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_div = nullptr;
    QComboBox* m_layout = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QTableView* m_grid = nullptr;
    QString m_lastRequest;
    std::function<QStringList()> m_pickFiles;
};

} // namespace nemosa
