#include "core/text/key_labels.h"

#include "core/process/process_state.h"
#include "core/text/ecma_regex.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSet>

namespace pv {

namespace {

const QRegularExpression &rawKeyPattern()
{
    static const QRegularExpression re = ecmaRegex(QStringLiteral("^[a-z0-9]+(?:[_.\\-][a-z0-9]+)+$"));
    return re;
}

const QRegularExpression &singleWordPattern()
{
    static const QRegularExpression re = ecmaRegex(QStringLiteral("^[a-z0-9]+$"));
    return re;
}

// Grows for the life of the process: each key is worth one line per list.
QSet<QString> &reportedKeys()
{
    static QSet<QString> reported;
    return reported;
}

const ProcessReset reportedKeysReset("pvUnknownKeyLabel reported keys", [] { reportedKeys().clear(); });

} // namespace

bool pvLooksLikeRawKey(const QString &text) { return rawKeyPattern().match(text).hasMatch(); }

QString pvHumanizeKey(const QString &key)
{
    QString text = key.trimmed();
    if (text.isEmpty())
        return key;
    if (!singleWordPattern().match(text).hasMatch() && !pvLooksLikeRawKey(text))
        return key;
    static const QRegularExpression hrPrefix(QStringLiteral("^hr[_.\\-]"));
    text.remove(hrPrefix);
    static const QRegularExpression separators(QStringLiteral("[_.\\-]+"));
    text.replace(separators, QStringLiteral(" "));
    text = text.trimmed();
    if (text.isEmpty())
        return key;
    text[0] = text[0].toUpper();
    return text;
}

QString pvUnknownKeyLabel(const QString &key, const QString &scope)
{
    const QString label = pvHumanizeKey(key);
    if (label != key) {
        QSet<QString> &reported = reportedKeys();
        const QString pair = scope + QLatin1Char(':') + key;
        if (!reported.contains(pair)) {
            reported.insert(pair);
            qInfo().noquote() << QStringLiteral("[raw-key] %1 cl\u00e9 sans libell\u00e9 \"%2\" affich\u00e9e \"%3\"")
                                     .arg(scope, key, label);
        }
    }
    return label;
}

} // namespace pv
