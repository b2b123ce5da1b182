#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <optional>

namespace pv::documents {

enum class PdfFitMode { width, page, custom };

// What a viewer's toolbar reads, copied at the moment of the call.
struct PdfViewerStatus
{
    double zoomPercent = 100;
    int pageCount = 0;
    bool loaded = false;
    bool isFailed = false;
    bool zoomable = true;
};

// The controller a pages view follows: fit mode, zoom, page count and load
// outcome, current and requested page, rotations, scroll offset to restore.
// It holds no PDF data. Every viewer owns one.
class PdfPagesController : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

class PdfZoomState : public PdfPagesController
{
    Q_OBJECT
public:
    static constexpr double kMinZoom = 25;
    static constexpr double kMaxZoom = 300;

    using PdfPagesController::PdfPagesController;

    struct Update
    {
        std::optional<int> pageCount;
        std::optional<bool> isFailed;
        std::optional<bool> zoomable;
    };

    PdfViewerStatus status() const;
    double zoomPercent() const { return fit == PdfFitMode::custom ? customZoom : fitZoom; }

    PdfFitMode fitMode() const { return fit; }
    // Stores the mode and notifies, also when unchanged (the view then recomputes its fit).
    void setFit(PdfFitMode mode);
    void update(bool loadedNow, Update values = {});
    void setCurrentPage(int page);
    void goToPage(int page);
    void nextPage() { goToPage(currentPage + 1); }
    void previousPage() { goToPage(currentPage - 1); }
    void zoomBy(int direction);
    // The zoom keys of the viewers: + (or =) and - step the zoom, 0 goes back
    // to `resetFit`. Answers whether `key` was one of them.
    bool handleZoomKey(int key, PdfFitMode resetFit);
    void setZoom(double percent);
    // Adds `degrees` to one page, or to every page when none is given; notifies once.
    void rotate(std::optional<int> page, int degrees);
    int rotationOf(int page) const;
    bool hasRotations() const { return !rotations.empty(); }
    void clearRotations();
    void notify() { emit changed(); }

    // The next zoom step up (direction > 0) or down from `zoom`.
    static double nextStep(double zoom, int direction);

    // Written directly by the pages view and some hosts (no notification).
    PdfFitMode fit = PdfFitMode::page;
    double customZoom = 100;
    double fitZoom = 100;
    int pageCount = 0;
    bool loaded = false;
    bool isFailed = false;
    bool zoomable = true;
    std::map<int, int> rotations;
    bool canRotate = false;
    int currentPage = 1;
    double scrollOffset = 0;
    std::optional<double> restoreOffset;
    std::optional<int> requestedPage;
};

// A zoom percentage as the toolbars show it: "87 %".
QString pdfZoomLabel(double percent);

} // namespace pv::documents
