#pragma once

#include "ui/components/icon.h"

#include <QWidget>

namespace pv {

class PvAnimation;

// A collapsible section of the API documentation card. The open flag is
// read from `initiallyOpen` once and then owned by the section.
class ApiDocSection : public QWidget
{
    Q_OBJECT
public:
    ApiDocSection(PvIconData icon, const QString &title, const QString &summary, QWidget *body,
                  bool initiallyOpen = false, QWidget *parent = nullptr);
    bool isOpen() const { return _open; }
    void toggle();
    QWidget *header() const { return _header; }
    QWidget *body() const { return _body; }

private:
    bool _open;
    QWidget *_header;
    QWidget *_body;
    QWidget *_bodyHolder;
    PvAnimation *_turn;
};

// A hint line with a light-bulb glyph.
QWidget *apiDocTip(const QString &text);
// A labelled value box whose value can be selected and copied.
QWidget *apiDocInfoTile(const QString &label, const QString &value);

} // namespace pv
