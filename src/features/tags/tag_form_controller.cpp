#include "features/tags/tag_form_controller.h"

#include "core/api/api_exception.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_kit.h"

#include <QPointer>

namespace pv::tags {

TagFormController::TagFormController(TagsRepository &repository, std::optional<Tag> tag, const QString &initialName,
                                     QObject *parent)
    : QObject(parent), _repo(repository), _tag(std::move(tag))
{
    name = _tag ? _tag->name : initialName;
    description = _tag ? _tag->description.value_or(QString()) : QString();
    color = _tag ? _tag->color : nextTagColor(_repo.cachedTags().value_or(QList<Tag>()));
}

bool TagFormController::available() const { return _repo.apiAvailable(); }

std::optional<QString> TagFormController::validate() const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return pv::tr(QStringLiteral("Le nom est obligatoire."));
    if (trimmed.size() > kNameMax)
        return pv::tr(QStringLiteral("Le nom ne peut pas dépasser 100 caractères."));
    const QString lower = trimmed.toLower();
    for (const Tag &other : _repo.cachedTags().value_or(QList<Tag>())) {
        if (_tag && other.id == _tag->id)
            continue;
        if (other.name.toLower() == lower)
            return pv::tr(QStringLiteral("Chaque tag doit avoir un nom unique"));
    }
    return std::nullopt;
}

QCoro::Task<std::optional<Tag>> TagFormController::submit()
{
    if (_saving)
        co_return std::nullopt;
    if (const std::optional<QString> problem = validate()) {
        _error = problem;
        emit changed();
        co_return std::nullopt;
    }
    if (!available()) {
        emit unavailable();
        co_return std::nullopt;
    }
    _error.reset();
    _saving = true;
    emit changed();
    QPointer<TagFormController> self(this);
    const QString trimmedDescription = description.trimmed();
    const std::optional<QString> sentDescription =
        trimmedDescription.isEmpty() ? std::nullopt : std::optional<QString>(trimmedDescription);
    std::optional<Tag> saved;
    std::optional<QString> failure;
    try {
        if (_tag) {
            auto pending = _repo.update(_tag->id, name.trimmed(), color, sentDescription);
            saved = co_await std::move(pending);
        } else {
            auto pending = _repo.create(name.trimmed(), color, sentDescription);
            saved = co_await std::move(pending);
        }
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return saved;
    _saving = false;
    _error = failure;
    emit changed();
    co_return saved;
}

} // namespace pv::tags
