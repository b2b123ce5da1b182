#include "features/documents/viewer/pdf_zoom_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pv::documents {

namespace {

constexpr std::array<double, 14> kZoomSteps{25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300};

} // namespace

QString pdfZoomLabel(double percent)
{
    // Halves away from zero, as std::lround does.
    return QString::number(std::lround(percent)) + QStringLiteral(" %");
}

PdfViewerStatus PdfZoomState::status() const
{
    return PdfViewerStatus{zoomPercent(), pageCount, loaded, isFailed, zoomable};
}

void PdfZoomState::setFit(PdfFitMode mode)
{
    fit = mode;
    notify();
}

void PdfZoomState::update(bool loadedNow, Update values)
{
    loaded = loadedNow;
    if (values.pageCount)
        pageCount = *values.pageCount;
    if (values.isFailed)
        isFailed = *values.isFailed;
    if (values.zoomable)
        zoomable = *values.zoomable;
    notify();
}

void PdfZoomState::setCurrentPage(int page)
{
    if (page == currentPage)
        return;
    currentPage = page;
    notify();
}

void PdfZoomState::goToPage(int page)
{
    if (pageCount <= 0)
        return;
    requestedPage = std::clamp(page, 1, pageCount);
    notify();
}

double PdfZoomState::nextStep(double zoom, int direction)
{
    if (direction > 0) {
        for (const double step : kZoomSteps)
            if (step > zoom + 0.5)
                return step;
        return kMaxZoom;
    }
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < zoom - 0.5)
            return *it;
    return kMinZoom;
}

void PdfZoomState::zoomBy(int direction) { setZoom(nextStep(zoomPercent(), direction)); }

void PdfZoomState::setZoom(double percent)
{
    fit = PdfFitMode::custom;
    customZoom = std::clamp(percent, kMinZoom, kMaxZoom);
    notify();
}

void PdfZoomState::rotate(std::optional<int> page, int degrees)
{
    auto turn = [this, degrees](int n) {
        const int value = ((rotationOf(n) + degrees) % 360 + 360) % 360;
        if (value == 0)
            rotations.erase(n);
        else
            rotations[n] = value;
    };
    if (page)
        turn(*page);
    else if (pageCount < 1)
        turn(1);
    else
        for (int n = 1; n <= pageCount; ++n)
            turn(n);
    notify();
}

int PdfZoomState::rotationOf(int page) const
{
    const auto found = rotations.find(page);
    return found == rotations.end() ? 0 : found->second;
}

void PdfZoomState::clearRotations()
{
    if (rotations.empty())
        return;
    rotations.clear();
    notify();
}

bool PdfZoomState::handleZoomKey(int key, PdfFitMode resetFit)
{
    if (key == Qt::Key_Plus || key == Qt::Key_Equal)
        zoomBy(1);
    else if (key == Qt::Key_Minus)
        zoomBy(-1);
    else if (key == Qt::Key_0)
        setFit(resetFit);
    else
        return false;
    return true;
}

} // namespace pv::documents
