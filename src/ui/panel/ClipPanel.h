#pragma once

#include <QWidget>

class Compositor;

// The floating panel's window: frameless, above other windows, translucent
// and kept when closed. It is a popup, so that it takes the keyboard (and
// the pointer) by a grab while the application it opened over stays active;
// a click outside closes it, which Qt does on its own.
class ClipPanel : public QWidget {
    Q_OBJECT

public:
    explicit ClipPanel(const Compositor& compositor, QWidget* parent = nullptr);

    // The radius of the content's rounded outline. Without a compositor
    // the window is cut to that outline.
    void setCornerRadius(qreal radius);

signals:
    // Sent each time the window is hidden, by whoever hid it.
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();

    const Compositor& m_compositor;
    qreal m_cornerRadius = 0;
};
