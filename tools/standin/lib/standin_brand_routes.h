#pragma once

#include <QString>
#include <chrono>

namespace pv {

class StandinServer;

// Public files of the web server that bank marks load (bank logos in vector
// and raster form, a white mark, an error page served as a logo, a slow logo)
// and the IBAN lookup of the API.
void installBrandRoutes(StandinServer &server);

// How long "/images/banks/slow.svg" waits before it answers (real time).
void setStandinSlowLogoDelay(StandinServer &server, std::chrono::milliseconds delay);

// "/storage/images/banks/<name>.svg" and the rest, as the server writes them.
namespace StandinLogos {
inline const QString kbcSvg = QStringLiteral("/storage/images/banks/kbc.svg");
inline const QString kbcTileSvg = QStringLiteral("/images/banks/tile/kbc.svg");
inline const QString belfiusPng = QStringLiteral("/images/banks/belfius.png");
inline const QString belfiusWhitePng = QStringLiteral("/images/banks/belfius_white.png");
inline const QString htmlAsSvg = QStringLiteral("/images/banks/tile/broken.svg");
inline const QString missingPng = QStringLiteral("/images/banks/missing.png");
inline const QString slowSvg = QStringLiteral("/images/banks/slow.svg");
} // namespace StandinLogos

} // namespace pv
