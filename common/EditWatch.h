#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace nemosa {

/// Notes the user's own edits in a window: typing in a line edit or a multi-line box, choosing in a
/// drop-down. What the program writes into the boxes itself does not count. Watches the boxes the
/// window holds when it is created, but for `ignored` ones (a list filter, say).
class EditWatch : public QObject {
    Q_OBJECT
public:
    explicit EditWatch(QWidget* window, const QList<QWidget*>& ignored = {});
    bool edited() const { return m_edited; }
    void reset() { m_edited = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_edited = false;
};

} // namespace nemosa
