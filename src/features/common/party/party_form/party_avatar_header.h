#pragma once

// The header of the party forms: avatar, name, subtitle and status chips;
// the avatar also changes the picture when the page gives the callbacks.

#include "features/common/party/party_form/party_text.h"
#include "ui/components/popover.h"
#include "ui/files/open_images.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace pv {
class PvAvatar;
}

namespace pv::party {

struct PartyAvatarHeaderInputs
{
    QString name;
    QString initials;
    std::optional<QString> photoUrl;
    std::optional<QString> logoUrl;
    std::optional<QByteArray> photoBytes;
    PartyAvatarMode mode = PartyAvatarMode::photo;
    std::function<void(PvPickedImage)> onPhoto;
    std::function<void(PartyAvatarMode)> onMode;
    std::function<void()> onRemove;
    bool busy = false;
    QWidget *subtitle = nullptr;
    QList<QWidget *> chips;
    qreal size = 72;

    bool editable() const { return onPhoto || onMode || onRemove; }
    bool hasPhoto() const { return photoBytes || !photoUrl.value_or(QString()).isEmpty(); }
};

// Which picture the avatar shows.
enum class PartyAvatarPicture { bytes, photo, logo, initials };
PartyAvatarPicture partyAvatarPicture(const PartyAvatarHeaderInputs &inputs);
// The title: the name, else "Nouvelle fiche" (translated).
QString partyAvatarTitle(const QString &name);
// The avatar menu's entries for the inputs; `pick` runs for "Photo".
PvMenuEntries partyAvatarMenu(const PartyAvatarHeaderInputs &inputs, std::function<void()> pick);

class PartyAvatarHeader : public QWidget
{
    Q_OBJECT
public:
    explicit PartyAvatarHeader(QWidget *parent = nullptr);
    // Replaces what the header shows (the subtitle and chips are taken over).
    void setInputs(PartyAvatarHeaderInputs inputs);
    const PartyAvatarHeaderInputs &inputs() const { return _in; }
    void openMenu();
    QCoro::Task<void> pick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PartyAvatarHeaderInputs _in;
    QWidget *_avatarBox;
    QVBoxLayout *_titleCol;
    QString _pictureKey;
};

} // namespace pv::party
