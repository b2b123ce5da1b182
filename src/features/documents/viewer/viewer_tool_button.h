#pragma once

#include "ui/components/icon.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace pv::documents {

// A hover box of a PDF toolbar: an icon, an optional label, and the selected
// look (primary container and accent) for the active fit mode. The label and
// tooltip are French source texts.
class ViewerToolButton : public QAbstractButton
{
    Q_OBJECT
public:
    ViewerToolButton(std::optional<PvIconData> icon, QString label, QString tooltip, std::function<void()> onTap,
                     QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Text shown as it stands (the zoom level); replaces the label.
    void setPlainText(const QString &text);
    void setTrailingIcon(std::optional<PvIconData> icon);
    void setTooltipText(const QString &text); // already translated
    void setShowLabel(bool show);
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    std::optional<PvIconData> _icon;
    std::optional<PvIconData> _trailing;
    QString _label;
    QString _plain;
    std::function<void()> _onTap;
    bool _selected = false;
    bool _hovered = false;
    bool _showLabel = true;
};

} // namespace pv::documents
