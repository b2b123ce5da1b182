#include "features/documents/review/review_rules.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"

#include <QRegularExpression>

#include <algorithm>

namespace pv::documents {

bool reviewFileRotatable(const std::optional<Json> &sourceFile)
{
    return sourceFile && asBool(field(*sourceFile, "rotatable"));
}

bool reviewFileIsImage(const std::optional<Json> &sourceFile)
{
    if (!sourceFile)
        return false;
    if (asText(field(*sourceFile, "type")).toLower().startsWith(QLatin1String("image/")))
        return true;
    static const QRegularExpression picture(QStringLiteral("\\.(png|jpe?g|webp|gif)$"));
    const QString url = asText(field(*sourceFile, "url")).toLower().section(QLatin1Char('?'), 0, 0);
    return picture.match(url).hasMatch();
}

QString reviewDrawerTitle(bool quickEdit, const QString &number)
{
    if (quickEdit)
        return number.isEmpty() ? pv::tr(QStringLiteral("Édition rapide"))
                                : pv::tr(QStringLiteral("Édition rapide")) + QStringLiteral(" · ") + number;
    return number.isEmpty() ? pv::tr(QStringLiteral("Réviser le document"))
                            : pv::tr(QStringLiteral("Réviser")) + QLatin1Char(' ') + number;
}

QString reviewDrawerSubtitle(bool quickEdit, bool customer, const std::optional<QString> &source)
{
    if (quickEdit)
        return customer ? pv::tr(QStringLiteral("Client, dates, montants, devise et comptes des lignes : les "
                                                "modifications sont enregistrées directement sur le document."))
                        : pv::tr(QStringLiteral("Fournisseur, dates, montants, devise et comptes des lignes : les "
                                                "modifications sont enregistrées directement sur le document."));
    const QString party = customer ? pv::tr(QStringLiteral("client")) : pv::tr(QStringLiteral("fournisseur"));
    QString text = pv::tr(QStringLiteral("Importé automatiquement : vérifiez le {party}, les montants et la TVA."),
                          {{"party", party}});
    if (source && !source->isEmpty())
        text = pv::tr(QStringLiteral("Source : ")) + *source + QStringLiteral(" · ") + text;
    return text;
}

QString reviewBadgeText(bool awaitingReview, qint64 remaining)
{
    if (!awaitingReview)
        return pv::tr(QStringLiteral("Validé"));
    if (remaining < 2)
        return pv::tr(QStringLiteral("À revoir"));
    return pv::tr(QStringLiteral("À revoir · {n}"), {{"n", QString::number(remaining)}});
}

QString reviewQueueLabel(std::optional<qint64> position, qint64 remaining)
{
    if (remaining == 0)
        return {};
    if (!position)
        return pv::tr(QStringLiteral("{n} à revoir"), {{"n", QString::number(remaining)}});
    return pv::tr(QStringLiteral("{k} / {n} à revoir"),
                  {{"k", QString::number(*position)}, {"n", QString::number(remaining)}});
}

QString reviewNextToast(qint64 remaining)
{
    return pv::tr(QStringLiteral("Validé · document suivant ({n} restant{s})"),
                  {{"n", QString::number(remaining)}, {"s", remaining < 2 ? QString() : QStringLiteral("s")}});
}

QString reviewEndToast(int validatedCount)
{
    if (validatedCount < 2)
        return pv::tr(QStringLiteral("Document validé · plus rien à réviser."));
    return pv::tr(QStringLiteral("{n} documents validés · plus rien à réviser."),
                  {{"n", QString::number(validatedCount)}});
}

std::optional<qint64> reviewNeighbor(const Json &queue, int direction, qint64 currentId)
{
    const std::optional<qint64> id = asIntOrNull(field(field(queue, direction < 0 ? "prev" : "next"), "id"));
    if (!id || *id == currentId)
        return std::nullopt;
    return id;
}

int reviewEditorWidth(int drawerWidth)
{
    const int half = std::clamp(drawerWidth / 2, 600, 880);
    return std::min(half, std::max(drawerWidth - 380, 480));
}

} // namespace pv::documents
