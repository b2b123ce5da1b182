#pragma once

#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "ui/components/icon.h"

#include <QImage>
#include <QMargins>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QLineEdit;

namespace pv {

class PvHover;
class PvLoop;
class PvIconButton;

// The text style of the authentication screens: Poppins, white unless a colour
// is given, faint whites raised to a readable 72 %.
PvTextStyle authText(qreal size, std::optional<QColor> color = {}, int weight = 400, std::optional<qreal> height = {},
                     qreal letterSpacing = 0);

struct PvAuthTextFieldOptions
{
    QString label; // French source texts
    QString hint;
    std::optional<PvIconData> icon;
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &)> onSubmitted;
    bool obscureText = false;
    QString error;
    bool autofocus = false;
    bool showToggle = true;
};

// The translucent field of the authentication card.
class PvAuthTextField : public QWidget
{
    Q_OBJECT
public:
    explicit PvAuthTextField(PvAuthTextFieldOptions options, QWidget *parent = nullptr);
    QLineEdit *input() const { return _input; }
    QWidget *toggleButton() const;
    bool isObscured() const;
    void setError(const QString &error);
    QString text() const;
    // The box's look for the current state.
    QColor fill() const;
    QColor border() const;
    qreal borderWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PvAuthTextFieldOptions _options;
    QWidget *_box;
    QLineEdit *_input;
    PvIconButton *_toggle = nullptr;
    QWidget *_errorLabel = nullptr;
    bool _hovered = false;
};

// The large pill button of the authentication card: white, or translucent.
class PvAuthButton : public QWidget
{
    Q_OBJECT
public:
    PvAuthButton(const QString &label, std::function<void()> onPressed, bool secondary = false,
                 std::optional<PvIconData> icon = {}, qreal height = 48, QWidget *parent = nullptr);
    void setLoading(bool loading);
    // None leaves the button faint and deaf to taps until an action returns.
    void setOnPressed(std::function<void()> onPressed);
    bool isActive() const { return _onPressed && !_loading; }
    const QString &label() const { return _label; } // French source text
    bool isRaised() const;
    qreal contentOpacity() const { return isActive() || _loading ? 1.0 : 0.55; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString _label;
    std::function<void()> _onPressed;
    bool _secondary;
    std::optional<PvIconData> _icon;
    qreal _height;
    bool _loading = false;
    PvHover *_hover;
    PvLoop *_spin;
};

struct AuthTextLinkOptions
{
    qreal size = 14;
    int weight = 400;
    qreal opacity = 1;
    bool underline = false;
    std::optional<QColor> color;
};

// A text link that Enter and Space also activate; the text is shown unchanged.
class AuthTextLink : public QWidget
{
    Q_OBJECT
public:
    AuthTextLink(const QString &text, std::function<void()> onTap, AuthTextLinkOptions options = {},
                 QWidget *parent = nullptr);
    qreal currentOpacity() const;
    QSize sizeHint() const override;
    const QString &text() const { return _text; }
    bool isActive() const { return bool(_onTap); }
    // What a click, Enter or Space does (the screen reader's press too).
    void activate();

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString _text;
    std::function<void()> _onTap;
    AuthTextLinkOptions _options;
    PvHover *_hover;
};

struct AuthFooterLine
{
    QString text;
    QString linkLabel;
    std::function<void()> onTap;
};

// The lines under a form that offer the other way in.
class AuthCardFooter : public QWidget
{
    Q_OBJECT
public:
    explicit AuthCardFooter(const std::vector<AuthFooterLine> &lines, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
    // A line too wide for the card puts its link under the text.
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<QBoxLayout *> _rows;
};

// Title and subtitle of an authentication card (shown unchanged).
class AuthCardHeader : public QWidget
{
    Q_OBJECT
public:
    AuthCardHeader(const QString &title, const QString &subtitle, qreal titleSize = 22, QWidget *parent = nullptr);
};

// The check box of the authentication screens; Enter or Space toggles it.
class AuthCheckbox : public QWidget
{
    Q_OBJECT
public:
    AuthCheckbox(bool value, std::function<void(bool)> onChanged, const QString &labelText = {}, qreal labelSize = 13,
                 qreal boxSize = 18, QColor activeColor = PvFixed::color(PvFixed::indigo500), bool error = false,
                 QWidget *parent = nullptr);
    void setValue(bool value);
    // The red outline of a box that must be ticked.
    void setError(bool error);
    bool hasError() const { return _error; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool _value;
    std::function<void(bool)> _onChanged;
    QString _label;
    qreal _labelSize, _boxSize;
    QColor _active;
    bool _error;
    PvHover *_hover;
};

// The product logo with the product name; a gradient tile with the initial
// stands in for a missing logo picture.
class PvBrandWordmark : public QWidget
{
    Q_OBJECT
public:
    PvBrandWordmark(qreal logoSize, qreal gap, bool dark = false, std::optional<qreal> textSize = {},
                    QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool hasLogo() const { return !_logo.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _logoSize, _gap, _textSize;
    bool _dark;
    QImage _logo;
};

// The frosted card of the authentication screens.
class PvZeltraCard : public QWidget
{
    Q_OBJECT
public:
    PvZeltraCard(QWidget *child, QMargins padding = {32, 32, 32, 32}, qreal radius = 24, qreal opacity = 0.07,
                 QWidget *parent = nullptr);
    qreal radius() const { return _radius; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _radius;
    qreal _opacity;
};

// The deep indigo background: still, or slowly turning (14 s per turn; still
// under reduced motion).
class PvAuthBackground : public QWidget
{
    Q_OBJECT
public:
    explicit PvAuthBackground(QWidget *child, bool animated = false, QWidget *parent = nullptr);
    // Moving: the backdrop turns once every 14 s; it stands still while motion is reduced.
    bool isMoving() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool _animated;
    PvLoop *_loop = nullptr;
};

// The layout decisions of the authentication page for a window width.
// The moving indigo background on its own.
class PvIndigoBackground : public PvAuthBackground
{
    Q_OBJECT
public:
    explicit PvIndigoBackground(QWidget *child = nullptr, QWidget *parent = nullptr);
};

// The look of the authentication screens for everything inside: white caret
// and text, selection in white at 35 %.
class AuthToneScope : public QWidget
{
    Q_OBJECT
public:
    explicit AuthToneScope(QWidget *child, QWidget *parent = nullptr);
};

// The cover panel of wide authentication pages: picture, darkening wash,
// wordmark, kicker, headline, paragraph, four dots and feature chips. Texts
// are shown unchanged (callers translate them).
struct PvAuthCoverOptions
{
    QString kicker, headline, coverSub;
    QStringList chips;
    QString coverImage = QStringLiteral(":/assets/brand/auth_cover.jpg");
};
class PvAuthCoverPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PvAuthCoverPanel(PvAuthCoverOptions options, QWidget *parent = nullptr);
    bool hasPicture() const { return !_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override;

protected:
    // The text block is as tall as its wrapped lines at the width it gets.
    void resizeEvent(QResizeEvent *event) override;

private:
    PvAuthCoverOptions _options;
    QImage _picture;
    QWidget *_block = nullptr;
};

// Wordmark, title and subtitle above the card instead of the plain wordmark;
// texts shown unchanged.
class AuthOutsideHeader : public QWidget
{
    Q_OBJECT
public:
    AuthOutsideHeader(const QString &title, const QString &subtitle = {}, QWidget *parent = nullptr);
};

struct PvAuthLayout
{
    bool split = false;   // cover panel beside the form
    bool narrow = false;  // 480 wide or less
    bool smallCard = false;
    QMargins cardPadding;
    int sidePadding = 32;
    qreal cardRadius = 24;
    bool wordmarkAbove = true;
    bool centred = true;
};
PvAuthLayout pvAuthLayout(qreal width, bool showCover, QMargins padding = {32, 32, 32, 32}, bool outsideHeader = false);

struct PvAuthScaffoldOptions
{
    bool showCover = true;
    QString kicker, headline, coverSub; // shown unchanged
    QStringList chips;
    qreal cardWidth = 448;
    QMargins padding{32, 32, 32, 32};
    QWidget *buildLabel = nullptr;
    QWidget *outsideHeader = nullptr;
    QWidget *floating = nullptr; // the support button: top right on phones, bottom right elsewhere
    QString coverImage = QStringLiteral(":/assets/brand/auth_cover.jpg");
};

// The page in front of the application: moving indigo background, wordmark,
// frosted card with the form and, on wide windows, the cover panel.
class PvAuthScaffold : public QWidget
{
    Q_OBJECT
public:
    PvAuthScaffold(QWidget *form, PvAuthScaffoldOptions options = {}, QWidget *parent = nullptr);
    const PvAuthLayout &layoutState() const { return _layout; }
    PvZeltraCard *card() const { return _card; }
    QWidget *cover() const { return _cover; }
    QWidget *floating() const { return _options.floating; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void placeFloating();
    QWidget *_form;
    PvAuthScaffoldOptions _options;
    PvAuthLayout _layout;
    QWidget *_content = nullptr;
    PvZeltraCard *_card = nullptr;
    QWidget *_cover = nullptr;
    QWidget *_floatingHolder = nullptr;
    bool _built = false;
};

} // namespace pv
