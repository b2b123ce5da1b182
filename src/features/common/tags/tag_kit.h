#pragma once

// The small rules every tag screen shares: the colour proposed for a new tag,
// the presentation of the taggable kinds and the notices that send the user
// to the web application when the server offers no tags.

#include "data/models/tags/tag.h"
#include "data/models/tags/taggable_type.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QList>
#include <QString>

namespace pv::tags {

// The first palette colour no tag uses yet (each tag counts as its nearest
// palette entry); "#007AFF" once all twelve are used.
QString nextTagColor(const QList<Tag> &tags);

// Host name of the web application, as set at start-up.
QString webHost();
// "Sur <host>": the short hint of every tag screen while tags are unavailable.
QString tagsSoonHint();
QString tagsPickerNotice();
QString tagsBannerTitle();
QString tagsBannerMessage();
QString tagsFormBannerMessage();

// Translated label, colour and icon of a taggable kind.
QString taggableLabel(TaggableType type);
QColor taggableColor(TaggableType type);
PvIconData taggableIcon(TaggableType type);
PvIconData tagIcon();

} // namespace pv::tags
