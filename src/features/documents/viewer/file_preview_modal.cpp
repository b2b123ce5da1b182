#include "features/documents/viewer/file_preview_modal.h"

#include "core/async/detach.h"
#include "core/async/shared_task.h"
#include "core/files/pdf_bytes.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/print/print_document.h"
#include "features/documents/print/print_shortcut.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_bar.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "features/documents/viewer/viewer_icons.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/views/ops/ops_shared.h"

#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace pv::documents {

using namespace viewer;

// The file's bytes, fetched once per preview and handed to every caller.
class SharedBytes
{
public:
    explicit SharedBytes(FileBytesLoader loader) : _loader(std::move(loader)) {}
    QCoro::Task<QByteArray> get()
    {
        if (!_task)
            _task.emplace(_loader());
        auto waiting = _task->wait();
        co_return co_await std::move(waiting);
    }

private:
    FileBytesLoader _loader;
    std::optional<SharedTask<QByteArray>> _task;
};

namespace {

QCoro::Task<QByteArray> fetchFrom(QString url)
{
    auto fetching = fetchPdfBytes(url);
    co_return co_await std::move(fetching);
}

QCoro::Task<QByteArray> fromShared(std::shared_ptr<SharedBytes> shared)
{
    auto getting = shared->get();
    co_return co_await std::move(getting);
}

} // namespace

FilePreviewKind FilePreviewKind::of(const std::optional<QString> &mimeType, const QString &url)
{
    static const QRegularExpression image(QStringLiteral("image/|\\.(png|jpe?g|gif|webp|bmp|svg)\\b"));
    const QString type = (mimeType.value_or(QString()) + QLatin1Char(' ') + url.section(QLatin1Char('?'), 0, 0)).toLower();
    return {type.contains(QLatin1String("pdf")), image.match(type).hasMatch()};
}

FilePreviewBody::FilePreviewBody(QString title, QString url, FilePreviewKind kind, FileBytesLoader loadBytes,
                                 bool fullWindow, QWidget *parent)
    : QWidget(parent)
    , _title(std::move(title))
    , _url(std::move(url))
    , _kind(kind)
    , _loadBytes(std::move(loadBytes))
    , _fullWindow(fullWindow)
    , _zoom(new PdfZoomState(this))
{
    setFocusPolicy(Qt::StrongFocus);
    const QString address = _url;
    _shared = std::make_shared<SharedBytes>(_loadBytes ? _loadBytes : FileBytesLoader([address] { return fetchFrom(address); }));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    row->setSpacing(PvSpace::s2);
    if (_fullWindow) {
        row->addWidget(new PvIcon(kEyeIcon, 18, style::theme(this).accent, header));
        auto *titles = new QVBoxLayout();
        titles->setSpacing(0);
        titles->addWidget(PvLabel::translated(QString::fromUtf8("Aperçu"),
                                              [](const PvTheme &t) { return PvText::base(t.text, 600); }, 1, header));
        auto *name = new PvLabel(_title, [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 1, header);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        titles->addWidget(name);
        row->addLayout(titles, 1);
    }
    if (_kind.isPdf) {
        _zoomBar = new PdfZoomBar(_zoom, header);
        row->addWidget(_zoomBar);
    }
    if (!_fullWindow)
        row->addStretch(1);
    // The dialog of narrow windows keeps the buttons to their icons.
    const bool iconOnly = !_fullWindow;
    if (_kind.isPdf || _kind.isImage) {
        auto *print = new PvButton(QStringLiteral("Imprimer"), [this] { detach(this->print(), QStringLiteral("file print")); },
                                   {.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm, .icon = kPrintIcon,
                                    .iconOnly = iconOnly},
                                   header);
        row->addWidget(print);
        new PvPrintShortcut(this, [this] { detach(this->print(), QStringLiteral("file print")); });
    }
    row->addWidget(new PvButton(QString::fromUtf8("Télécharger"),
                                [this] { detach(download(), QStringLiteral("file download")); },
                                {.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm, .icon = kDownloadIcon,
                                 .iconOnly = iconOnly},
                                header));
    if (_fullWindow)
        row->addWidget(new PvIconButton(PvIcons::close, [this] { PvOverlayEntry::popFrom(this, std::nullopt); },
                                        {.size = 32, .tooltip = PV_TR_NOOP("Fermer")}, header));
    column->addWidget(header);
    _area = new QWidget(this);
    column->addWidget(_area, 1);

    if (_kind.isPdf) {
        const std::shared_ptr<SharedBytes> shared = _shared;
        _pages = new PdfPagesView(_zoom, [shared] { return fromShared(shared); }, _area);
    } else if (_kind.isImage) {
        _image = new QLabel(_area);
        _image->setAlignment(Qt::AlignCenter);
    }
    _loading = new QWidget(_area);
    auto *cover = new QVBoxLayout(_loading);
    cover->addStretch();
    cover->addWidget(new PvDotsLoader(12, 7, _loading), 0, Qt::AlignHCenter);
    cover->addStretch();
    PvEmptyStateOptions options;
    options.message = QString::fromUtf8("Ce type de fichier ne peut pas être affiché ici. Téléchargez-le pour l'ouvrir.");
    options.autoIllustration = false;
    options.action = new PvButton(QString::fromUtf8("Télécharger"),
                                  [this] { detach(opsOpenUrl(_url), QStringLiteral("file open")); }, {}, nullptr);
    _fallback = new PvEmptyState(PvIconData{0xF15B, PvIconData::Font::faSolid}, QString::fromUtf8("Aperçu indisponible"),
                                 options, _area);
    connect(_zoom, &PdfZoomState::changed, this, &FilePreviewBody::refresh);
    refresh();
    // Last: a loader may answer at once.
    if (_image)
        detach(loadImage(), QStringLiteral("file preview image"));
}

FilePreviewBody::~FilePreviewBody()
{
    delete _pages;
    delete _picture;
}

QString FilePreviewBody::pdfName() const
{
    return _title.toLower().endsWith(QLatin1String(".pdf")) ? _title : _title + QStringLiteral(".pdf");
}

QCoro::Task<QByteArray> FilePreviewBody::bytes()
{
    auto getting = _shared->get();
    co_return co_await std::move(getting);
}

QCoro::Task<void> FilePreviewBody::loadImage()
{
    QPointer<FilePreviewBody> self(this);
    QImage picture;
    try {
        auto getting = bytes();
        const QByteArray data = co_await std::move(getting);
        picture = QImage::fromData(data);
    } catch (...) {
    }
    if (!self)
        co_return;
    _imageFailed = picture.isNull();
    if (!_imageFailed)
        _picture = new QImage(std::move(picture));
    refresh();
}

QCoro::Task<bool> FilePreviewBody::print()
{
    QPointer<FilePreviewBody> self(this);
    try {
        auto getting = bytes();
        const QByteArray pdf = ensurePrintablePdf(co_await std::move(getting));
        auto printing = openNativePrintDialog(this, pdf, pdfName());
        co_return co_await std::move(printing);
    } catch (...) {
    }
    if (self)
        PvToast::show(self, pv::tr(QString::fromUtf8("Ce fichier ne peut pas être imprimé.")),
                      {.type = PvToastType::warning});
    co_return false;
}

QCoro::Task<void> FilePreviewBody::download()
{
    if (!_loadBytes) {
        auto opening = opsOpenUrl(_url);
        co_await std::move(opening);
        co_return;
    }
    QPointer<FilePreviewBody> self(this);
    try {
        auto getting = bytes();
        QByteArray data = co_await std::move(getting);
        if (_kind.isImage && !_kind.isPdf)
            data = ensurePrintablePdf(data);
        // Written under a safe name in the application's private folder.
        openPdfBytes(data, pdfName());
    } catch (...) {
        if (self)
            PvToast::show(self, pv::tr(QString::fromUtf8("Ce fichier ne peut pas être imprimé.")),
                          {.type = PvToastType::warning});
    }
}

void FilePreviewBody::refresh()
{
    const PdfViewerStatus status = _zoom->status();
    // Phone-sized dialogs have no room for the zoom bar; keys and the wheel still zoom.
    const bool roomy = _fullWindow || width() >= 560;
    if (_zoomBar)
        _zoomBar->setVisible(status.loaded && !status.isFailed && roomy);
    const bool pdfShown = _kind.isPdf && !status.isFailed;
    const bool imageShown = !pdfShown && _image && _picture;
    const bool imageLoading = !pdfShown && _image && !_picture && !_imageFailed;
    if (_pages)
        _pages->setVisible(pdfShown);
    if (_image) {
        _image->setVisible(imageShown);
        if (imageShown && !_area->size().isEmpty())
            _image->setPixmap(QPixmap::fromImage(
                _picture->scaled(_area->size() - QSize(32, 32), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    _loading->setVisible((pdfShown && !status.loaded) || imageLoading);
    _fallback->setVisible(!pdfShown && !imageShown && !imageLoading);
    for (QWidget *w : {static_cast<QWidget *>(_pages), static_cast<QWidget *>(_image), _loading, _fallback})
        if (w)
            w->setGeometry(_area->rect());
    _loading->raise();
}

void FilePreviewBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void FilePreviewBody::keyPressEvent(QKeyEvent *event)
{
    if (_fullWindow && event->key() == Qt::Key_Escape) {
        PvOverlayEntry::popFrom(this, std::nullopt);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<void> showFilePreviewModal(QWidget *context, QString title, QString url, std::optional<QString> mimeType,
                                       FileBytesLoader loadBytes)
{
    if (!loadBytes) {
        const auto absolute = opsAbsUrl(url);
        if (absolute && !absolute->isEmpty())
            url = *absolute;
    }
    const FilePreviewKind kind = FilePreviewKind::of(mimeType, url);
    if (pvUseFullWindowModal(context)) {
        auto showing = showPvFullWindowModal(
            context,
            [title, url, kind, loadBytes]() -> QWidget * {
                auto *body = new FilePreviewBody(title, url, kind, loadBytes, true);
                QMetaObject::invokeMethod(body, [body] { body->setFocus(); }, Qt::QueuedConnection);
                return body;
            },
            QStringLiteral("file-preview"));
        co_await std::move(showing);
        co_return;
    }
    auto *body = new FilePreviewBody(title, url, kind, loadBytes, false);
    const int window = context->window()->height();
    body->setFixedHeight(std::clamp(int(window * 0.78), 320, 1000));
    PvModalOptions options;
    options.title = QString::fromUtf8("Aperçu");
    options.subtitle = title;
    options.icon = kEyeIcon;
    options.size = PvModalSize::xl;
    options.scrollable = false;
    options.padding = QMargins();
    options.forceDialog = true;
    auto showing = showPvModal(context, body, options);
    co_await std::move(showing);
}

} // namespace pv::documents
