#pragma once

#include "features/documents/form/line_draft.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLineEdit;
class QLabel;

namespace pv {
class PvTextField;
}

namespace pv::documents {

class LinePriceHost;
class LineModeChip;

// What a line cell shares: the text field, the focus it watches, and the two
// signals it listens to (its own line, and the price mode). A keystroke in a
// cell writes into its line and tells the form; it never rebuilds a row.
class LineCell : public QWidget
{
    Q_OBJECT
public:
    QLineEdit *input() const;
    PvTextField *field() const { return _field; }
    LineDraft *line() const { return _line; }

public slots:
    // Rewrites the text from the line when something else changed it.
    virtual void sync() = 0;

protected:
    LineCell(LinePriceHost &host, LineDraft &line, QWidget *parent);
    void build(PvTextField *field);
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void edited(const QString &text) = 0;
    virtual void focusGained() {}
    virtual void focusLost() = 0;
    LinePriceMode mode() const;
    bool focused() const;
    // Replaces the whole text (caret at the end) unless it is already that text.
    void show(const QString &text);

    LinePriceHost &_host;
    QPointer<LineDraft> _line;
    PvTextField *_field = nullptr;
    bool _editing = false; // the cell's own write is echoing back
};

struct LinePriceFieldOptions
{
    bool dense = true;
    std::optional<QString> label;
    std::optional<QString> errorText;
    bool showModeChip = true;
    bool largeChip = false;
};

// The unit-price cell, typed excluding or including VAT after the line's mode.
class LinePriceField : public LineCell
{
    Q_OBJECT
public:
    LinePriceField(LinePriceHost &host, LineDraft &line, LinePriceFieldOptions options = {}, QWidget *parent = nullptr);
    void sync() override;
    void setErrorText(const std::optional<QString> &error);

protected:
    void edited(const QString &text) override;
    void focusLost() override;

private:
    std::optional<LinePriceMode> _lastMode;
    std::optional<double> _lastPrice;
    std::optional<double> _lastRate;
};

// The line-total cell; a typed total works the unit price back.
class LineTotalField : public LineCell
{
    Q_OBJECT
public:
    LineTotalField(LinePriceHost &host, LineDraft &line, bool dense = true, bool labelled = false,
                   QWidget *parent = nullptr);
    void sync() override;
    QString caption() const;

protected:
    void edited(const QString &text) override;
    void focusLost() override;

private:
    QLabel *_caption = nullptr;
    std::optional<LinePriceMode> _lastMode;
    std::optional<double> _lastTotal;
};

// The discount cell, typed as a percentage or in euros; the line always keeps
// a percentage.
class LineDiscountField : public LineCell
{
    Q_OBJECT
public:
    LineDiscountField(LinePriceHost &host, LineDraft &line, bool dense = true,
                      std::optional<QString> label = std::nullopt, QWidget *parent = nullptr);
    void sync() override;
    bool invalid() const { return _invalid; }
    QString badgeText() const;
    void toggleUnit();

protected:
    void edited(const QString &text) override;
    void focusGained() override;
    void focusLost() override;

private:
    void applyLook();
    QWidget *_badge = nullptr;
    std::optional<LinePriceMode> _lastMode;
    std::optional<bool> _lastInEur;
    std::optional<double> _lastDisc;
    std::optional<double> _lastGross;
    bool _invalid = false;
};

} // namespace pv::documents
