#pragma once

#include "core/json.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QStackedLayout;

namespace pv {
class PvAnimation;
class PvButton;
class PvCheckbox;
class PvIconButton;
} // namespace pv

namespace pv::documents {

class PdfZoomState;

// What the review drawer knows of the file of the document it shows. The
// drawer owns it and resets it for every document it opens.
struct ReviewPreviewState
{
    qint64 documentId = 0;
    std::optional<Json> sourceFile;
    std::optional<QString> fileUrl;
    bool loading = true;
    int fileRevision = 0; // part of the viewer's identity: a corrected file loads afresh
    bool rotating = false;
    bool reread = false;

    bool canRotate() const;
    bool isImage() const;
};

// A picture turned by quarter turns, on a white card fitted in its box; the
// wheel with Ctrl zooms (0.5 to 5 times), a drag pans, a double click resets.
class ReviewImagePreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kMinScale = 0.5;
    static constexpr qreal kMaxScale = 5;

    ReviewImagePreview(QString url, QWidget *parent = nullptr);
    void setQuarterTurns(int turns);
    int quarterTurns() const { return _turns; }
    bool failed() const { return _failed; }
    bool loaded() const { return !_image.isNull(); }
    qreal scale() const { return _scale; }
    void setScale(qreal scale);

protected:
    void paintEvent(QPaintEvent *) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> load();
    qreal shownAngle() const;
    QString _url;
    QImage _image;
    bool _failed = false;
    int _turns = 0;
    qreal _fromAngle = 0;
    qreal _toAngle = 0;
    PvAnimation *_turn = nullptr;
    qreal _scale = 1;
    QPointF _pan;
    QPointF _dragFrom;
};

struct ReviewPreviewActions
{
    std::function<void(bool reread)> saveRotation;
    std::function<void()> openFile;
};

// The preview column of the review drawer: toolbar (file name, zoom, fits,
// whole-document turns, page count, open), the bar of unsaved turns, and the
// file itself. `bodyOnly` gives the small preview of the phone editor.
class ReviewPreviewPane : public QWidget
{
    Q_OBJECT
public:
    ReviewPreviewPane(ReviewPreviewState &state, PdfZoomState *zoom, bool book, bool bodyOnly,
                      ReviewPreviewActions actions, QWidget *parent = nullptr);

    // Follows the state: values in place, a new viewer only when its identity changes.
    void refresh();
    QString viewerKey() const { return _viewerKey; }
    QWidget *viewer() const { return _viewer; }
    QWidget *rotationBar() const { return _bar; }
    QString fileLabel() const;

private:
    QWidget *buildToolbar();
    QWidget *buildRotationBar();
    void rotateAll(int degrees);

    ReviewPreviewState &_state;
    QPointer<PdfZoomState> _zoom;
    const bool _book;
    const bool _bodyOnly;
    ReviewPreviewActions _actions;

    QLabel *_name = nullptr;
    PvIconButton *_zoomOut = nullptr;
    PvIconButton *_zoomIn = nullptr;
    PvIconButton *_fitWidth = nullptr;
    PvIconButton *_fitPage = nullptr;
    QLabel *_zoomValue = nullptr;
    QWidget *_rotateGroup = nullptr;
    PvIconButton *_rotateLeft = nullptr;
    PvIconButton *_rotateRight = nullptr;
    QLabel *_pages = nullptr;
    PvIconButton *_open = nullptr;
    QWidget *_bar = nullptr;
    PvAnimation *_barMotion = nullptr;
    bool _barWanted = false;
    PvCheckbox *_reread = nullptr;
    PvButton *_cancel = nullptr;
    PvButton *_save = nullptr;
    QStackedLayout *_stack = nullptr;
    QWidget *_spinner = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_viewer = nullptr;
    QString _viewerKey;
};

} // namespace pv::documents
