#pragma once

#include <QWidget>
#include <functional>

class QPushButton;
class QLabel;

namespace pv {

// Shown in place of any part of a screen that failed to build. It brings its
// own surface, colours and left-to-right direction, so that it renders even
// where the failing part provided neither theme nor direction; the error
// itself is never shown to the user, and its texts are not translated.
class PvErrorScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 360;

    // The action of the button; installed by the start-up once the router
    // exists. While it is empty the button is disabled.
    static std::function<void()> goHome;

    explicit PvErrorScreen(QWidget *parent = nullptr);

    // The screen, as the builder of error views.
    static QWidget *build(QWidget *parent = nullptr) { return new PvErrorScreen(parent); }

    // Builds a part of a screen; when building throws, the failure is logged
    // and the error screen stands in its place.
    static QWidget *guard(const std::function<QWidget *(QWidget *parent)> &builder, QWidget *parent = nullptr);

    QPushButton *homeButton() const { return _button; }
    QLabel *titleLabel() const { return _title; }
    QLabel *textLabel() const { return _text; }
    QWidget *column() const { return _column; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _syncButton();
    void _onPressed();

    QWidget *_column = nullptr;
    QLabel *_title = nullptr;
    QLabel *_text = nullptr;
    QPushButton *_button = nullptr;
};

} // namespace pv
