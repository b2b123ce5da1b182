#pragma once

// The full-screen search of phones: a search box ("#" for tags), the hits
// grouped by kind, or the recent searches and the quick entries.

#include "features/common/search/search_target.h"

#include <QWidget>

class QSettings;
class QVBoxLayout;

namespace pv {
class ApiClient;
class PvIcon;
class PvTextField;
} // namespace pv

namespace pv::tags {

class MobileSearchController;

class MobileSearchPage : public QWidget
{
    Q_OBJECT
public:
    MobileSearchPage(ApiClient &api, SearchRouting routing, QSettings *preferences = nullptr, QWidget *parent = nullptr);
    MobileSearchController &controller() const { return *_controller; }
    PvTextField *field() const { return _field; }
    // Whether the box leads with the tag glyph (tag mode) rather than the magnifier.
    bool showsTagGlyph() const { return _tagGlyph; }

signals:
    void closed();

private:
    void _refresh();

    MobileSearchController *_controller;
    PvTextField *_field = nullptr;
    PvIcon *_glyph = nullptr;
    bool _tagGlyph = false;
    QWidget *_spinner = nullptr;
    QVBoxLayout *_list = nullptr;
};

} // namespace pv::tags
