#pragma once

// The tag form's state and its submission: checks the name (required, at most
// 100 characters, unique among the cached tags whatever the case, the edited
// tag aside), then creates or updates the tag.

#include "data/models/tags/tag.h"

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {
class TagsRepository;
}

namespace pv::tags {

class TagFormController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kNameMax = 100;
    static constexpr int kDescriptionMax = 255;

    TagFormController(TagsRepository &repository, std::optional<Tag> tag = std::nullopt,
                      const QString &initialName = {}, QObject *parent = nullptr);

    bool editing() const { return _tag.has_value(); }
    const std::optional<Tag> &tag() const { return _tag; }
    QString name;
    QString description;
    QString color;
    const std::optional<QString> &error() const { return _error; }
    bool saving() const { return _saving; }
    bool available() const;

    // The check before sending; none when the name may be sent.
    std::optional<QString> validate() const;
    // The saved tag, or none (the error, or the unavailability, then tells why).
    QCoro::Task<std::optional<Tag>> submit();

signals:
    void changed();
    // Tags are not offered by the server: the page shows the web hint.
    void unavailable();

private:
    TagsRepository &_repo;
    std::optional<Tag> _tag;
    std::optional<QString> _error;
    bool _saving = false;
};

} // namespace pv::tags
