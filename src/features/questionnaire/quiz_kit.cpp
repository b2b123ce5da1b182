#include "features/questionnaire/quiz_kit.h"

#include "core/i18n/pv_i18n.h"
#include "features/questionnaire/questionnaire_style.h"
#include "features/questionnaire/quiz_controller.h"
#include "data/models/reference/country.h"
#include "ui/components/auth.h"
#include "ui/components/avatar.h"
#include "ui/components/icon.h"
#include "ui/views/cards/dashboard_lists.h"

#include <QGraphicsDropShadowEffect>
#include <QPixmap>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pv::questionnaire {

namespace {

QString whiteCss(qreal opacity)
{
    return QuizStyle::css(AuthTone::on(opacity));
}

QLabel *plainLabel(const QString &text, const QString &css, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(css);
    return label;
}

bool isActivateKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

QString boldSpans(const QString &text)
{
    QString out;
    const QStringList runs = text.split(QStringLiteral("**"));
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QString escaped = runs[i].toHtmlEscaped();
        // Odd runs sit between a pair of markers; a lone marker stays plain text.
        const bool closed = i % 2 == 1 && i + 1 < runs.size();
        if (closed)
            out += QStringLiteral("<b>") + escaped + QStringLiteral("</b>");
        else
            out += (i % 2 == 1 ? QStringLiteral("**") : QString()) + escaped;
    }
    return out;
}

// ---- Fields ----------------------------------------------------------------------

QuizInput::QuizInput(Options options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _input(new QLineEdit(this))
    , _errorLabel(plainLabel(QString(), QString(), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!_options.label.isEmpty())
        layout->addWidget(quizCaption(_options.label, this));
    _input->setPlaceholderText(_options.placeholder);
    _input->setText(_options.value);
    _input->setMinimumHeight(44);
    if (_options.obscure)
        _input->setEchoMode(QLineEdit::Password);
    _input->setAccessibleName(_options.label.isEmpty() ? _options.placeholder : _options.label);
    layout->addWidget(_input);
    _errorLabel->setStyleSheet(QStringLiteral("color:%1;font-size:11.5px;").arg(QuizStyle::css(QuizStyle::errorInk())));
    _errorLabel->hide();
    layout->addWidget(_errorLabel);
    connect(_input, &QLineEdit::textEdited, this, [this](const QString &text) {
        QString value = text;
        if (_options.lowercase && value != value.toLower()) {
            const int cursor = _input->cursorPosition();
            value = value.toLower();
            _input->setText(value);
            _input->setCursorPosition(cursor);
        }
        if (_options.onChanged)
            _options.onChanged(value);
    });
    connect(_input, &QLineEdit::returnPressed, this, [this] {
        if (_options.onSubmitted)
            _options.onSubmitted();
    });
    setLocked(_options.locked);
    _input->installEventFilter(this);
    if (_options.autofocus && !_options.locked)
        _input->setFocus();
}

bool QuizInput::glows() const
{
    return _input->graphicsEffect() != nullptr;
}

bool QuizInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _syncGlow();
    return QWidget::eventFilter(watched, event);
}

void QuizInput::_syncGlow()
{
    const bool glow = _input->hasFocus() && !_options.locked;
    if (glow == glows())
        return;
    if (!glow) {
        _input->setGraphicsEffect(nullptr); // deletes the halo
        return;
    }
    // A 3 px violet halo around the box (drawn beyond it, into the step).
    auto *halo = new QGraphicsDropShadowEffect(_input);
    halo->setOffset(0, 0);
    halo->setBlurRadius(6);
    halo->setColor(QuizStyle::withAlpha(QuizStyle::violet(), 0.6));
    _input->setGraphicsEffect(halo);
}

void QuizInput::setError(const QString &error)
{
    if (error == _error)
        return;
    _error = error;
    _errorLabel->setText(error);
    _errorLabel->setVisible(!error.isEmpty());
    _restyle();
}

void QuizInput::follow(const QString &value)
{
    if (!_input->hasFocus() && _input->text() != value)
        _input->setText(value);
}

void QuizInput::setLocked(bool locked)
{
    _options.locked = locked;
    _input->setReadOnly(locked);
    _restyle();
    _syncGlow();
}

void QuizInput::_restyle()
{
    QColor border = AuthTone::on(0.12);
    QColor fill = AuthTone::field();
    if (!_error.isEmpty())
        border = QuizStyle::error();
    else if (_options.locked)
        border = QuizStyle::success();
    if (_options.locked)
        fill = QuizStyle::withAlpha(QuizStyle::success(), 0.08);
    _input->setStyleSheet(QStringLiteral("QLineEdit{background:%1;border:1.5px solid %2;border-radius:12px;"
                                         "padding:0 12px;color:white;font-size:14px;selection-background-color:%3;}"
                                         "QLineEdit:focus{border-color:%4;}")
                              .arg(QuizStyle::css(fill), QuizStyle::css(border), QuizStyle::css(QuizStyle::violet()),
                                   QuizStyle::css(_error.isEmpty() && !_options.locked ? QuizStyle::violet() : border)));
}

QLabel *quizCaption(const QString &text, QWidget *parent)
{
    return plainLabel(text.toUpper(),
                      QStringLiteral("color:%1;font-size:12px;font-weight:600;letter-spacing:0.5px;").arg(whiteCss(0.45)),
                      parent);
}

QWidget *quizBubble(const QString &text, const QString &sub, QWidget *parent)
{
    auto *bubble = new QFrame(parent);
    bubble->setObjectName(QStringLiteral("quizBubble"));
    bubble->setStyleSheet(QStringLiteral("#quizBubble{background:%1;border:1px solid %2;border-radius:18px;"
                                         "border-bottom-left-radius:4px;}")
                              .arg(QuizStyle::css(QuizStyle::withAlpha(QuizStyle::violet(), 0.12)),
                                   QuizStyle::css(QuizStyle::withAlpha(QuizStyle::violet(), 0.18))));
    auto *layout = new QVBoxLayout(bubble);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    auto *label = new QLabel(boldSpans(text), bubble);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:white;font-size:15px;"));
    label->setAccessibleName(QString(text).remove(QStringLiteral("**")));
    layout->addWidget(label);
    if (!sub.isEmpty())
        layout->addWidget(plainLabel(sub, QStringLiteral("color:%1;font-size:13.5px;").arg(whiteCss(0.4)), bubble));
    return bubble;
}

namespace {

class ZumiAvatar : public QWidget
{
public:
    explicit ZumiAvatar(int side, QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, QuizStyle::violet());
        fill.setColorAt(1, QuizStyle::indigo());
        QPainterPath path;
        path.addRoundedRect(rect(), width() * 0.3, width() * 0.3);
        painter.fillPath(path, fill);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(width() / 2);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Z"));
    }
};

} // namespace

QWidget *quizHead(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new ZumiAvatar(32, row));
    layout->addWidget(plainLabel(pv::tr(QStringLiteral("Zumi")),
                                 QStringLiteral("color:%1;font-size:12.8px;font-weight:600;").arg(whiteCss(0.4)), row));
    layout->addStretch();
    return row;
}

QLabel *quizHint(const QString &text, QWidget *parent)
{
    return plainLabel(text, QStringLiteral("color:%1;font-size:12.8px;").arg(whiteCss(0.45)), parent);
}

QLabel *quizPill(const QString &text, bool error, QWidget *parent)
{
    const QColor tone = error ? QuizStyle::error() : QuizStyle::violet();
    QLabel *pill = plainLabel(text,
                              QStringLiteral("background:%1;color:%2;border-radius:11px;padding:3px 10px;"
                                             "font-size:12px;font-weight:500;")
                                  .arg(QuizStyle::css(QuizStyle::withAlpha(tone, 0.15)),
                                       QuizStyle::css(error ? QuizStyle::errorInk() : QuizStyle::lightViolet())),
                              parent);
    pill->setWordWrap(false);
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

QWidget *quizVatCard(const QString &title, const QString &text, const QStringList &chips, bool warning,
                     QWidget *parent)
{
    const QColor tone = warning ? QuizStyle::warning() : QuizStyle::success();
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("quizVatCard"));
    card->setStyleSheet(QStringLiteral("#quizVatCard{background:%1;border:1px solid %2;border-radius:14px;}")
                            .arg(QuizStyle::css(QuizStyle::withAlpha(tone, 0.08)),
                                 QuizStyle::css(QuizStyle::withAlpha(tone, 0.35))));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(4);
    layout->addWidget(plainLabel(title,
                                 QStringLiteral("color:%1;font-size:14px;font-weight:600;")
                                     .arg(warning ? QuizStyle::css(tone) : QStringLiteral("white")),
                                 card));
    if (!text.isEmpty())
        layout->addWidget(plainLabel(text, QStringLiteral("color:%1;font-size:12px;").arg(whiteCss(0.55)), card));
    if (!chips.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        for (const QString &chip : chips) {
            QLabel *tag = plainLabel(chip,
                                     QStringLiteral("background:%1;color:%2;border-radius:9px;padding:2px 8px;"
                                                    "font-size:10.5px;font-weight:600;")
                                         .arg(QuizStyle::css(QuizStyle::withAlpha(QuizStyle::success(), 0.15)),
                                              QuizStyle::css(QuizStyle::success().lighter(140))),
                                     card);
            tag->setWordWrap(false);
            row->addWidget(tag);
        }
        row->addStretch();
        layout->addLayout(row);
    }
    return card;
}

QWidget *quizRecapSection(const QString &title, const QList<QPair<QString, QString>> &entries, const QString &extra,
                          QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("quizRecap"));
    card->setStyleSheet(QStringLiteral("#quizRecap{background:%1;border:1px solid %2;border-radius:12px;}")
                            .arg(whiteCss(0.04), whiteCss(0.08)));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(6);
    layout->addWidget(plainLabel(title.toUpper(),
                                 QStringLiteral("color:%1;font-size:10.5px;letter-spacing:1px;").arg(whiteCss(0.35)),
                                 card));
    for (const auto &[label, value] : entries) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(plainLabel(label, QStringLiteral("color:%1;font-size:12.8px;").arg(whiteCss(0.45)), card));
        QLabel *shown = plainLabel(value, QStringLiteral("color:white;font-size:12.8px;font-weight:600;"), card);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(shown, 1);
        layout->addLayout(row);
    }
    if (!extra.isEmpty())
        layout->addWidget(plainLabel(extra,
                                     QStringLiteral("background:%1;color:white;border-radius:10px;padding:6px 10px;"
                                                    "font-size:12px;font-weight:600;")
                                         .arg(QuizStyle::css(QuizStyle::withAlpha(QuizStyle::indigo(), 0.15))),
                                     card));
    return card;
}

PvSelectItem quizCountryItem(const Country &country)
{
    PvSelectItem item;
    item.id = country.id;
    item.name = country.name;
    item.searchText = country.name + QLatin1Char(' ') + country.code;
    const QString code = country.code;
    item.leading = [code]() -> QWidget * { return new PvFlag(code, 20, 14, 2); };
    return item;
}

// ---- Option cards and switches ----------------------------------------------------

QuizOptCard::QuizOptCard(const QString &label, const QString &description, bool selected, std::function<void()> onTap,
                         QWidget *parent)
    : QFrame(parent)
    , _label(label)
    , _onTap(std::move(onTap))
    , _selected(selected)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 40, 10);
    row->setSpacing(12);
    auto *layout = new QVBoxLayout;
    layout->setSpacing(2);
    layout->addWidget(plainLabel(label, QStringLiteral("color:white;font-size:14px;font-weight:600;background:transparent;"), this));
    if (!description.isEmpty())
        layout->addWidget(plainLabel(description,
                                     QStringLiteral("color:%1;font-size:12px;background:transparent;").arg(whiteCss(0.45)),
                                     this));
    row->addLayout(layout, 1);
    setMinimumHeight(52);
}

void QuizOptCard::setLeading(QWidget *leading)
{
    delete _leading;
    _leading = leading;
    if (!leading)
        return;
    leading->setParent(this);
    leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, leading, 0, Qt::AlignVCenter);
}

namespace {
constexpr PvIconData kQuizBankIcon{0xF19C, PvIconData::Font::faSolid};
} // namespace

PvIconData quizCategoryIcon(const std::optional<QString> &iconClass, const std::optional<QString> &iconName,
                            PvIconData fallback)
{
    // Plain substring tests, in this order ("card" finds the car).
    static const struct
    {
        QStringList words;
        PvIconData icon;
    } table[] = {
        {{QStringLiteral("restaurant"), QStringLiteral("food")}, {0xE56C}},
        {{QStringLiteral("store"), QStringLiteral("shop")}, {0xEA12}},
        {{QStringLiteral("tools"), QStringLiteral("hammer")}, {0xF10B}},
        {{QStringLiteral("car")}, {0xE531}},
        {{QStringLiteral("health"), QStringLiteral("heart")}, {0xE87E}},
        {{QStringLiteral("scissors"), QStringLiteral("beauty")}, {0xE14E}},
        {{QStringLiteral("computer"), QStringLiteral("code")}, {0xE30A}},
        {{QStringLiteral("home"), QStringLiteral("house")}, {0xE88A}},
        {{QStringLiteral("book"), QStringLiteral("graduation")}, {0xE80C}},
        {{QStringLiteral("briefcase")}, {0xE943}},
    };
    const QString text = iconClass.value_or(iconName.value_or(QString())).toLower();
    for (const auto &row : table) {
        for (const QString &word : row.words) {
            if (text.contains(word))
                return row.icon;
        }
    }
    return fallback;
}

QWidget *quizIconTile(PvIconData icon, QColor accent, QColor background, QWidget *parent)
{
    auto *tile = new QWidget(parent);
    tile->setFixedSize(36, 36);
    tile->setObjectName(QStringLiteral("quiz-icon-tile"));
    tile->setStyleSheet(QStringLiteral("#quiz-icon-tile{background:%1;border-radius:10px;}").arg(background.name(QColor::HexArgb)));
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PvIcon(icon, 16, accent, tile), 0, Qt::AlignCenter);
    return tile;
}

QWidget *quizLogoTile(const QString &logo, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(36, 36);
    box->setObjectName(QStringLiteral("quiz-logo-tile"));
    box->setStyleSheet(QStringLiteral("#quiz-logo-tile{background:white;border-radius:9px;}"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    // The bank icon, centred, when the picture cannot be shown.
    auto *fallback = new QWidget;
    auto *centre = new QVBoxLayout(fallback);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new PvIcon(kQuizBankIcon, 16, QuizStyle::warning(), fallback), 0, Qt::AlignCenter);
    layout->addWidget(new PvRemoteImage(dashboardMediaUrl(logo), 28, fallback, false, box), 0, Qt::AlignCenter);
    return box;
}

void QuizOptCard::setSelected(bool selected)
{
    if (selected != _selected) {
        _selected = selected;
        update();
    }
}

void QuizOptCard::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (_onTap)
        _onTap();
}

void QuizOptCard::keyPressEvent(QKeyEvent *event)
{
    if (isActivateKey(event) && _onTap) {
        _onTap();
        return;
    }
    QFrame::keyPressEvent(event);
}

void QuizOptCard::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QFrame::enterEvent(event);
}

void QuizOptCard::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QFrame::leaveEvent(event);
}

void QuizOptCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = AuthTone::on(0.04);
    QColor border = AuthTone::on(0.08);
    if (_selected) {
        fill = QuizStyle::withAlpha(QuizStyle::violet(), 0.10);
        border = QuizStyle::violet();
    } else if (_hovered || hasFocus()) {
        border = QuizStyle::withAlpha(QuizStyle::violet(), 0.5);
    }
    painter.setPen(QPen(border, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);
    const QRectF check(width() - 32, height() / 2.0 - 10, 20, 20);
    if (_selected) {
        painter.setBrush(QuizStyle::violet());
        painter.setPen(QPen(QuizStyle::violet(), 2));
        painter.drawEllipse(check);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(QPointF(check.left() + 5, check.center().y()), QPointF(check.left() + 9, check.bottom() - 6));
        painter.drawLine(QPointF(check.left() + 9, check.bottom() - 6), QPointF(check.right() - 5, check.top() + 6));
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(AuthTone::on(0.18), 2));
        painter.drawEllipse(check);
    }
}

QuizToggleRow::QuizToggleRow(const QString &title, const QString &subtitle, bool value,
                             std::function<void(bool)> onChanged, QWidget *parent)
    : QFrame(parent)
    , _onChanged(std::move(onChanged))
    , _value(value)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(66, 10, 14, 10);
    layout->setSpacing(2);
    layout->addWidget(plainLabel(title, QStringLiteral("color:white;font-size:14px;font-weight:600;background:transparent;"), this));
    if (!subtitle.isEmpty())
        layout->addWidget(plainLabel(subtitle,
                                     QStringLiteral("color:%1;font-size:12px;background:transparent;").arg(whiteCss(0.4)),
                                     this));
    setMinimumHeight(56);
}

void QuizToggleRow::setValue(bool value)
{
    if (value != _value) {
        _value = value;
        update();
    }
}

void QuizToggleRow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (_onChanged)
        _onChanged(!_value);
}

void QuizToggleRow::keyPressEvent(QKeyEvent *event)
{
    if (isActivateKey(event) && _onChanged) {
        _onChanged(!_value);
        return;
    }
    QFrame::keyPressEvent(event);
}

void QuizToggleRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? QuizStyle::withAlpha(QuizStyle::violet(), 0.6) : AuthTone::on(0.08), 1));
    painter.setBrush(AuthTone::on(0.04));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRectF track(14, height() / 2.0 - 11, 40, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_value ? QuizStyle::violet() : AuthTone::on(0.15));
    painter.drawRoundedRect(track, 11, 11);
    painter.setBrush(Qt::white);
    const qreal knobX = _value ? track.right() - 19 : track.left() + 3;
    painter.drawEllipse(QRectF(knobX, track.top() + 3, 16, 16));
}

// ---- Buttons ------------------------------------------------------------------

QuizNextButton::QuizNextButton(QuizController &controller, const QString &label, std::function<void()> action,
                               bool compact, QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
    , _compact(compact)
    , _button(new PvAuthButton(label, {}, false, {}, 48, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_button);
    _button->setAccessibleName(label);
    setAction(std::move(action));
}

void QuizNextButton::setAction(std::function<void()> action)
{
    _action = std::move(action);
    _button->setOnPressed(_action && !_busy ? _action : std::function<void()>());
    _publish();
}

void QuizNextButton::setBusy(bool busy)
{
    _busy = busy;
    _button->setLoading(busy);
    _button->setOnPressed(_action && !_busy ? _action : std::function<void()>());
    _publish();
}

bool QuizNextButton::isEnabledAction() const
{
    return _action && !_busy;
}

void QuizNextButton::click()
{
    if (isEnabledAction()) {
        auto action = _action;
        action();
    }
}

void QuizNextButton::_publish()
{
    if (_compact)
        return;
    _controller.setEnterAction(isEnabledAction() ? _action : std::function<void()>());
}

QWidget *quizBackButton(std::function<void()> onTap, const QString &label, QWidget *parent)
{
    AuthTextLinkOptions options;
    options.size = 12.8;
    options.opacity = 0.5;
    auto *link = new AuthTextLink(label.isEmpty() ? pv::tr(QStringLiteral("Retour")) : label, std::move(onTap), options,
                                  parent);
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addStretch();
    layout->addWidget(link);
    layout->addStretch();
    return row;
}

} // namespace pv::questionnaire
