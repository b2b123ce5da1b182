#include "features/documents/form/recipient_tags_field.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "theme/pv_text.h"
#include "ui/components/icon.h"
#include "ui/components/text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

// One tag: its address, and a close button or the billing caption.
class Tag : public QWidget
{
public:
    Tag(const QString &address, bool locked, std::function<void()> onRemove, QWidget *parent) : QWidget(parent)
    {
        const PvTheme &t = style::theme(this);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(8, 2, 4, 2);
        h->setSpacing(4);
        if (locked)
            h->addWidget(new PvIcon(PvIconData{0xE897}, 12, t.textMuted));
        auto *text = new QLabel(address, this);
        text->setTextFormat(Qt::PlainText);
        text->setFont(PvText::xs(t.text, 500).font());
        text->setMaximumWidth(240);
        text->setText(text->fontMetrics().elidedText(address, Qt::ElideRight, 240));
        h->addWidget(text);
        if (locked) {
            auto *caption = new QLabel(pv::tr(QStringLiteral("Fiche client")), this);
            QFont f = PvText::xxs(t.textMuted).font();
            f.setItalic(true);
            caption->setFont(f);
            h->addWidget(caption);
        } else {
            auto *close = new QToolButton(this);
            close->setText(QStringLiteral("×"));
            close->setAutoRaise(true);
            close->setCursor(Qt::PointingHandCursor);
            QObject::connect(close, &QToolButton::clicked, this, [onRemove] { onRemove(); });
            h->addWidget(close);
        }
        _locked = locked;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = style::theme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(_locked ? t.border : t.accentBorder);
        p.setBrush(_locked ? t.surfaceAlt : t.accentSoft);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    }

private:
    bool _locked = false;
};

// The bordered box of the tags; red while an address is refused.
class TagBox : public QWidget
{
public:
    using QWidget::QWidget;
    bool error = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = style::theme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(error ? style::negative(this) : t.inputBorder);
        p.setBrush(t.inputFill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

RecipientTagsField::RecipientTagsField(DocumentFormController &form, const QString &label, QWidget *parent)
    : QWidget(parent), _form(form)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new PvFieldLabel(label));
    _box = new TagBox(this);
    _box->setMinimumHeight(40);
    layout->addWidget(_box);
    _input = new QLineEdit(_box);
    _input->setFrame(false);
    _input->setMinimumWidth(160);
    _input->setMaximumWidth(320);
    _input->installEventFilter(this);
    _message = new QLabel(this);
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    layout->addWidget(_message);
    connect(_input, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.isEmpty() && (text.endsWith(QLatin1Char(',')) || text.endsWith(QLatin1Char(' '))
                                || text.endsWith(QLatin1Char(';'))))
            commit();
    });
    connect(_input, &QLineEdit::returnPressed, this, [this] {
        commit();
        _input->setFocus();
    });
    connect(&form, &DocumentFormController::changed, this, &RecipientTagsField::rebuild);
    rebuild();
}

QStringList RecipientTagsField::shownTags() const
{
    return _tagTexts;
}

void RecipientTagsField::commit()
{
    const QString typed = _input->text().trimmed();
    if (typed.isEmpty()) {
        if (_error) {
            _error.reset();
            applyLook();
        }
        return;
    }
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QStringList refused;
    std::optional<QString> lastError;
    for (const QString &piece : typed.split(separators, Qt::SkipEmptyParts)) {
        if (const auto problem = _form.addRecipient(piece)) {
            refused << piece;
            lastError = problem;
        }
    }
    _input->setText(refused.join(QStringLiteral(", ")));
    _input->setCursorPosition(int(_input->text().size()));
    _error = lastError;
    rebuild();
}

void RecipientTagsField::rebuild()
{
    QStringList texts;
    const QString billing = _form.billingEmail().value_or(QString()).trimmed();
    if (!billing.isEmpty())
        texts << billing;
    texts << _form.extraRecipients;
    if (texts != _tagTexts || _tags.isEmpty() != texts.isEmpty()) {
        qDeleteAll(_tags);
        _tags.clear();
        for (int i = 0; i < texts.size(); ++i) {
            const bool locked = i == 0 && !billing.isEmpty();
            const QString address = texts[i];
            auto *tag = new Tag(address, locked, [this, address] { _form.removeRecipient(address); }, _box);
            tag->show();
            _tags << tag;
        }
        _tagTexts = texts;
    }
    _input->setPlaceholderText(_tags.isEmpty() ? QStringLiteral("comptabilite@exemple.be")
                                               : pv::tr(QStringLiteral("Ajouter une adresse")));
    applyLook();
    layoutTags();
}

void RecipientTagsField::applyLook()
{
    static_cast<TagBox *>(_box)->error = _error.has_value();
    const PvTheme &t = style::theme(this);
    _message->setFont(PvText::xs(t.textMuted).font());
    QPalette palette = _message->palette();
    palette.setColor(QPalette::WindowText, _error ? style::negative(this) : t.textMuted);
    _message->setPalette(palette);
    _message->setText(_error ? *_error
                             : pv::tr(QStringLiteral("Entrée ou virgule pour ajouter une adresse. La fiche client "
                                                     "reçoit toujours le document, chaque adresse une seule fois.")));
    _box->update();
}

void RecipientTagsField::layoutTags()
{
    const int width = std::max(_box->width(), 200) - 12;
    int x = 6, y = 6, rowHeight = 0;
    QList<QWidget *> items = _tags;
    items << _input;
    for (QWidget *item : items) {
        const QSize size = item == _input ? QSize(std::clamp(width - x, 160, 320), 26) : item->sizeHint();
        if (x > 6 && x + size.width() > width) {
            x = 6;
            y += rowHeight + 6;
            rowHeight = 0;
        }
        item->setGeometry(x, y, size.width(), size.height());
        x += size.width() + 6;
        rowHeight = std::max(rowHeight, size.height());
    }
    _box->setMinimumHeight(y + rowHeight + 6);
}

void RecipientTagsField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTags();
}

bool RecipientTagsField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _input && event->type() == QEvent::FocusOut)
        commit();
    return QWidget::eventFilter(watched, event);
}

} // namespace pv::documents
