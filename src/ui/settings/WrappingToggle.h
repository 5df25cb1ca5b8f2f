#pragma once

#include <QCheckBox>

// A check box whose text wraps onto further lines when the form column is
// narrower than the text, instead of being cut off.
class WrappingToggle : public QCheckBox {
    Q_OBJECT
public:
    explicit WrappingToggle(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // Where the text starts: right of the indicator and its spacing.
    int textOffset() const;
    QRect textRect(int width) const;
};
