#include "features/documents/form/form_text_field.h"

#include "theme/pv_text.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace pv::documents {

QLabel *plainLabel(const QString &text, const PvTextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    return label;
}

QString htmlPlainText(const QString &html)
{
    if (html.trimmed().isEmpty())
        return {};
    return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
}

QString conditionsPlainText(const QString &html)
{
    static const QRegularExpression marker(QStringLiteral("^(\\x{2022} |\\d+\\. )"),
                                           QRegularExpression::MultilineOption);
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    text.remove(marker);
    return text.trimmed();
}

} // namespace pv::documents
