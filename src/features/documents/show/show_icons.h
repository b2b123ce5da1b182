#pragma once

#include "ui/components/icon.h"

#include <QtGlobal>

// The icons and fixed numbers of a document's page, shared by its files.
namespace pv::documents::si {

inline constexpr PvIconData kBack{0xF060, PvIconData::Font::faSolid};
inline constexpr PvIconData kBank{0xF19C, PvIconData::Font::faSolid};
inline constexpr PvIconData kBanknote{0xF3D1, PvIconData::Font::faSolid};
inline constexpr PvIconData kBell{0xF0F3, PvIconData::Font::faSolid};
inline constexpr int kBottomInset = 96;
inline constexpr PvIconData kCalendar{0xF133, PvIconData::Font::faSolid};
inline constexpr PvIconData kCheckDouble{0xF560, PvIconData::Font::faSolid};
inline constexpr PvIconData kChevronDown{0xF078, PvIconData::Font::faSolid};
inline constexpr PvIconData kChevronRight{0xF054, PvIconData::Font::faSolid};
inline constexpr PvIconData kChevronUp{0xF077, PvIconData::Font::faSolid};
inline constexpr PvIconData kCoins{0xF51E, PvIconData::Font::faSolid};
inline constexpr qint64 kDeliveryNotes = 12;
inline constexpr PvIconData kDots{0xF141, PvIconData::Font::faSolid};
inline constexpr PvIconData kDownload{0xF019, PvIconData::Font::faSolid};
inline constexpr PvIconData kEdit{0xF044, PvIconData::Font::faSolid};
inline constexpr PvIconData kEnvelope{0xF0E0, PvIconData::Font::faSolid};
inline constexpr PvIconData kErrorOutline{0xE001};
inline constexpr PvIconData kFile{0xF15B, PvIconData::Font::faSolid};
inline constexpr PvIconData kHistory{0xF1DA, PvIconData::Font::faSolid};
inline constexpr PvIconData kLeft{0xF053, PvIconData::Font::faSolid};
inline constexpr int kMinReason = 3;
inline constexpr PvIconData kNetwork{0xF6FF, PvIconData::Font::faSolid};
inline constexpr PvIconData kOpen{0xF35D, PvIconData::Font::faSolid};
inline constexpr int kPagePixels = 900;
inline constexpr PvIconData kPayments{0xF53A, PvIconData::Font::faSolid};
inline constexpr PvIconData kPen{0xF304, PvIconData::Font::faSolid};
inline constexpr PvIconData kPenSquare{0xF044, PvIconData::Font::faSolid};
inline constexpr PvIconData kPlane{0xF1D8, PvIconData::Font::faSolid};
inline constexpr PvIconData kPriceCheck{0xF00C, PvIconData::Font::faSolid};
inline constexpr PvIconData kPrint{0xF02F, PvIconData::Font::faSolid};
inline constexpr qint64 kPurchases = 7;
inline constexpr PvIconData kRight{0xF054, PvIconData::Font::faSolid};
inline constexpr PvIconData kShare{0xF1E0, PvIconData::Font::faSolid};
inline constexpr qint64 kSiblingLimit = 1000;
inline constexpr PvIconData kSigned{0xF5B7, PvIconData::Font::faSolid};
inline constexpr PvIconData kUndo{0xF2EA, PvIconData::Font::faSolid};
inline constexpr PvIconData kUser{0xF007, PvIconData::Font::faSolid};
inline constexpr PvIconData kWarning{0xF071, PvIconData::Font::faSolid};

inline constexpr PvIconData kEnvelopeOpen{0xF2B6, PvIconData::Font::faSolid};
inline constexpr PvIconData kCheckCircle{0xF058, PvIconData::Font::faSolid};
inline constexpr PvIconData kList{0xF03A, PvIconData::Font::faSolid};
inline constexpr PvIconData kNote{0xF249, PvIconData::Font::faSolid};
inline constexpr PvIconData kLock{0xF023, PvIconData::Font::faSolid};
inline constexpr PvIconData kBook{0xF02D, PvIconData::Font::faSolid};
inline constexpr PvIconData kBookOpen{0xF518, PvIconData::Font::faSolid};
inline constexpr PvIconData kUserCheck{0xF4FC, PvIconData::Font::faSolid};
inline constexpr PvIconData kBuildingColumns{0xF19C, PvIconData::Font::faSolid};
inline constexpr PvIconData kCircleCheck{0xF058, PvIconData::Font::faSolid};
inline constexpr PvIconData kTriangle{0xF071, PvIconData::Font::faSolid};

inline constexpr PvIconData kSliders{0xF1DE, PvIconData::Font::faSolid};

inline constexpr PvIconData kClock{0xF017, PvIconData::Font::faSolid};
inline constexpr PvIconData kBan{0xF05E, PvIconData::Font::faSolid};
inline constexpr PvIconData kTruck{0xF0D1, PvIconData::Font::faSolid};

inline constexpr PvIconData kMoney{0xF3D1, PvIconData::Font::faSolid};
inline constexpr PvIconData kInvoice{0xF570, PvIconData::Font::faSolid};
inline constexpr PvIconData kFilePlus{0xF319, PvIconData::Font::faSolid};
inline constexpr PvIconData kTrash{0xF1F8, PvIconData::Font::faSolid};
inline constexpr PvIconData kTrashRestore{0xF829, PvIconData::Font::faSolid};
inline constexpr PvIconData kFlag{0xF024, PvIconData::Font::faSolid};

inline constexpr PvIconData kEuro{0xF153, PvIconData::Font::faSolid};
inline constexpr PvIconData kBuilding{0xF1AD, PvIconData::Font::faSolid};

inline constexpr PvIconData kFilePdf{0xF1C1, PvIconData::Font::faSolid};
inline constexpr PvIconData kEye{0xF06E, PvIconData::Font::faSolid};
inline constexpr PvIconData kFolderOpen{0xF07C, PvIconData::Font::faSolid};
inline constexpr PvIconData kPaperclip{0xF0C6, PvIconData::Font::faSolid};

inline constexpr PvIconData kClose{0xF00D, PvIconData::Font::faSolid};

} // namespace pv::documents::si
