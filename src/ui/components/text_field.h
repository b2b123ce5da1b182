#pragma once

#include "ui/components/icon.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QValidator;

namespace pv {

class PvHover;
class PvLabel;
class PvIcon;
class PvIconButton;

// The label line above a form control: translated text, a red " *" when
// required, cut with an ellipsis unless a PvFieldLabelWrap lets it wrap.
class PvFieldLabel : public QWidget
{
    Q_OBJECT
public:
    PvFieldLabel(const QString &text, bool required = false, QWidget *trailing = nullptr, QWidget *parent = nullptr);
    QString shownText() const; // translated text plus " *" when required
    bool wraps() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal lineHeight() const;
    QString _text;
    bool _required;
    QWidget *_trailing;
};

struct PvTextFieldOptions
{
    QString label;      // French source texts
    bool required = false;
    QWidget *labelTrailing = nullptr; // at the right end of the label line
    QString hint;
    QString initialValue;
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &)> onSubmitted;
    std::function<void()> onTap;
    std::optional<PvIconData> prefixIcon;
    QWidget *prefix = nullptr;            // replaces prefixIcon
    QWidget *suffix = nullptr;            // before suffixIcon and suffixText
    std::optional<PvIconData> suffixIcon;
    QString suffixText;
    QString helper;
    QString error;
    bool dense = false;
    bool obscureText = false;
    bool passwordToggle = false;
    bool readOnly = false;
    bool enabled = true;
    bool autofocus = false;
    std::optional<int> maxLength;
    Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QColor> fillColor;      // replaces the computed fill
    QValidator *validator = nullptr;      // filters every edit; the field takes it over
};

// The one-line text input of every form: label, input box, error or helper line.
class PvTextField : public QWidget
{
    Q_OBJECT
public:
    explicit PvTextField(PvTextFieldOptions options = {}, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // An empty error counts as none.
    void setError(const QString &error);
    void setHelper(const QString &helper);
    bool hasError() const { return !_options.error.isEmpty(); }
    bool isObscured() const;
    QLineEdit *input() const { return _input; }
    QWidget *toggleButton() const;
    // The line under the box as shown (translated error or helper), empty when none.
    QString messageText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyLook();
    void updateMessage();

    PvTextFieldOptions _options;
    QWidget *_box = nullptr;
    QLineEdit *_input = nullptr;
    PvIconButton *_toggle = nullptr;
    PvIcon *_prefixIcon = nullptr;
    PvIcon *_suffixIcon = nullptr;
    PvLabel *_message = nullptr;
    bool _obscured = true;
};

struct PvTextAreaOptions
{
    QString label; // French source texts
    bool required = false;
    QString hint;
    QString initialValue;
    std::function<void(const QString &)> onChanged;
    QString helper;
    QString error;
    int minLines = 3;
    int maxLines = 8;
    std::optional<int> maxLength;
    bool enabled = true;
    bool readOnly = false;
};

// The multi-line field: label, text box, error or helper line.
class PvTextArea : public QWidget
{
    Q_OBJECT
public:
    explicit PvTextArea(PvTextAreaOptions options = {}, QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
    QPlainTextEdit *input() const { return _input; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PvTextAreaOptions _options;
    QPlainTextEdit *_input;
    QWidget *_box;
};

} // namespace pv
