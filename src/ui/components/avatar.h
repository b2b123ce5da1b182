#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

class QSvgRenderer;
class QNetworkReply;

namespace pv {

struct PvAvatarOptions
{
    QString name;
    QString initials;
    QString imageUrl; // a stored media path or address, resolved by PvMedia
    qreal size = 40;
    bool ring = false;
    std::optional<QColor> ringColor;
    std::optional<QColor> statusColor;
    bool muted = false;
    std::optional<QColor> backgroundColor;
    std::optional<QLinearGradient> gradient;
    std::optional<QColor> textColor;
    bool square = false;
};

// Initials on a coloured tile, or a picture once one is set.
class PvAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit PvAvatar(PvAvatarOptions options, QWidget *parent = nullptr);
    ~PvAvatar() override;

    static QString initialsOf(const QString &name);
    static QColor colorFor(const QString &name);
    // Black or white behind a logo with a transparent background (light ink
    // gets black, dark ink white), none for an opaque picture. `cacheKey`
    // (the picture's address) keeps the answer for the process.
    static std::optional<QColor> logoBackground(const QImage &image, const QString &cacheKey = {});

    // A decoded picture: covers the avatar, or sits on its logo background.
    void setImage(const QImage &image, const QString &cacheKey = {});
    bool hasImage() const { return !_image.isNull(); }
    // The address the picture is loaded from (empty: none).
    const QString &imageAddress() const { return _address; }
    // Largest picture accepted from an address.
    static constexpr qint64 kMaxImageBytes = 5 * 1024 * 1024;
    QString shownInitials() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

protected:
    void load();

private:
    PvAvatarOptions _options;
    QString _address;
    QPointer<QNetworkReply> _reply;
    QImage _image;
    std::optional<QColor> _imageBackground;
};

// The rounded-square avatar of a party with an optional country flag badge.
class PvEntityAvatar : public QWidget
{
    Q_OBJECT
public:
    PvEntityAvatar(const QString &name, qreal size, const QString &countryCode = {},
                   std::optional<QColor> statusColor = {}, QWidget *parent = nullptr);

    static std::pair<QColor, QColor> colorsFor(const QString &name, bool dark);
    // A flag code from a country code, else from the prefix of a VAT number.
    static std::optional<QString> flagCodeFor(const QString &code, const QString &vat = {});
    const std::optional<QString> &flagCode() const { return _flag; }
    PvAvatar *avatar() const { return _avatar; }

private:
    QString _name;
    qreal _size;
    std::optional<QString> _flag;
    std::optional<QColor> _status;
    PvAvatar *_avatar;
    QWidget *_badge = nullptr; // the flag, over the avatar
};

// Whether `code` (lower case) has a flag picture of the application.
bool pvIsFlagAssetCode(const QString &code);
// Where the flag pictures live (a folder or resource prefix); ":/assets/flags" by default.
void pvSetFlagAssetFolder(const QString &folder);

// A country flag from the application's pictures; a grey code tile otherwise.
class PvFlag : public QWidget
{
    Q_OBJECT
public:
    PvFlag(const QString &code, qreal width, std::optional<qreal> height = {}, qreal radius = 3,
           QWidget *parent = nullptr);
    static QString normalize(const QString &code);
    bool hasPicture() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _raw;
    QString _code;
    qreal _width, _height, _radius;
    QSvgRenderer *_svg = nullptr; // shared by every flag of the code; not owned
};

// A remote SVG made safe to draw: at most `maxBytes`, no scripts, no
// foreign objects, and no references to anything but inline data or the
// document's own fragments. None when it cannot be made safe.
std::optional<QByteArray> pvSanitizeRemoteSvg(const QByteArray &svg, qsizetype maxBytes = 256 * 1024);
// The web server's flag address for a code, only for a code of the strict
// flag pattern ("be", "gb-sct"); none otherwise.
std::optional<QString> pvRemoteFlagUrl(const QString &code);

// A 4:3 flag that falls back to the web server's flag pictures.
class PvCountryFlag : public QWidget
{
    Q_OBJECT
public:
    PvCountryFlag(const QString &code, qreal size, qreal radius = 2, QWidget *parent = nullptr);
    // The remote picture's address, when one is used.
    const std::optional<QString> &remoteUrl() const { return _remote; }
    // Hands the downloaded SVG bytes; refused when they cannot be made safe.
    bool setRemoteSvg(const QByteArray &svg);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void fetch();
    QString _code;
    qreal _size, _radius;
    PvFlag *_flag = nullptr;
    std::optional<QString> _remote;
    QSvgRenderer *_svg = nullptr;
    QPointer<QNetworkReply> _reply;
};

} // namespace pv
