#include "features/documents/form/form_text_field.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace pv::documents {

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
