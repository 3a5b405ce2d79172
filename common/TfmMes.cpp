/*
 * Manages one busy window held in a guarded pointer: ShowBusyMessage creates it on demand and
 * updates it, HideBusyMessage deletes it, BusyMessageWindow exposes it. Because the pointer clears
 * itself when the widget is destroyed, showing and hiding may come in any order.
 */
#include "common/TfmMes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace nemosa {

namespace {
QPointer<TfmMes> g_busy;

void centre(QWidget* w) {
    const QWidget* owner = QApplication::activeWindow();
    // Centres over the active window when there is one other than w, else over its screen's
    // available area; with neither, the window stays where it is.
    const QRect area = owner && owner != w ? owner->frameGeometry()
                       : w->screen()       ? w->screen()->availableGeometry()
                                           : QRect();
    if (area.isValid())
        w->move(area.center() - w->rect().center());
}
} // namespace

TfmMes::TfmMes(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("fmMes"));
    setWindowTitle(QStringLiteral("통신중"));
    // Showing the window does not take focus from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_animation = new QProgressBar(this);
    m_animation->setObjectName(QStringLiteral("Animate1"));
    m_animation->setRange(0, 0); // no end known: the bar keeps running
    m_animation->setTextVisible(false);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    m_label = new QLabel(QStringLiteral("서버와 통신중입니다..."), panel);
    m_label->setObjectName(QStringLiteral("lblMessage"));
    m_label->setAlignment(Qt::AlignCenter);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(m_label);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_animation);
    layout->addWidget(panel);
    setFixedSize(360, 120);
}

void TfmMes::setMessage(const QString& text) {
    m_label->setText(text);
}

QString TfmMes::message() const {
    return m_label->text();
}

void ShowBusyMessage(const QString& text) {
    // Creating a widget needs a QApplication; under a plain QCoreApplication the call does
    // nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (!g_busy) {
        g_busy = new TfmMes(QApplication::activeWindow());
        centre(g_busy);
    }
    g_busy->setMessage(text);
    g_busy->show();
    g_busy->raise();
    g_busy->repaint();
    // One pass so the window appears and paints before the caller blocks the user interface.
    QCoreApplication::processEvents();
}

void HideBusyMessage() {
    // Deleting through the guarded pointer clears it, so the next ShowBusyMessage builds a new
    // window; with none shown this deletes nullptr, which does nothing.
    delete g_busy.data();
}

TfmMes* BusyMessageWindow() {
    return g_busy.data();
}

} // namespace nemosa
