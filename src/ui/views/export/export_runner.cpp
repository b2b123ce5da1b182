#include "ui/views/export/export_runner.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_transfer_types.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/files/safe_file_name.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"
#include "ui/files/save_files.h"
#include "ui/views/layout/view_parts.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace pv {

QString pvExportFormatName(PvExportFormat format)
{
    static const char *names[] = {"pdf", "csv", "xlsx", "bank"};
    return QStringLiteral("PvExportFormat.") + QLatin1String(names[int(format)]);
}

QString PvExportDialog::stateName(State state)
{
    static const char *names[] = {"running", "done", "failed"};
    return QStringLiteral("_State.") + QLatin1String(names[int(state)]);
}

PvExportResult pvExportFromDownload(const ApiDownload &download, const QString &fallbackName)
{
    if (download.busy)
        throw PvExportBusy(download.retryAfter);
    PvExportResult r;
    r.bytes = download.bytes;
    // The sender chose this name: only its safe plain form names a file.
    r.fileName = safeFileName(download.fileName.value_or(fallbackName), safeFileName(fallbackName, QStringLiteral("export")));
    r.mimeType = download.contentType.value_or(QStringLiteral("application/octet-stream"));
    return r;
}

int pvExportRetryWait(int retryAfter) { return std::clamp(retryAfter, 1, 30); }

namespace {

struct FormatLook
{
    QRgb from, to, glow;
    PvIconData icon;
};

FormatLook lookOf(PvExportFormat f)
{
    switch (f) {
    case PvExportFormat::pdf:
        return {PvFixed::rose500, PvFixed::red600, PvFixed::rose200, PvIconData{0xF1C1, PvIconData::Font::faSolid}};
    case PvExportFormat::csv:
        return {PvFixed::sky500, PvFixed::blue600, PvFixed::sky200, PvIconData{0xF6DD, PvIconData::Font::faSolid}};
    case PvExportFormat::xlsx:
        return {PvFixed::emerald500, PvFixed::green600, PvFixed::emerald200,
                PvIconData{0xF1C3, PvIconData::Font::faSolid}};
    case PvExportFormat::bank:
        return {PvFixed::indigo500, PvFixed::violet600, PvFixed::indigo200,
                PvIconData{0xF19C, PvIconData::Font::faSolid}};
    }
    return {};
}

QLinearGradient diagonal(const QRectF &box, QRgb from, QRgb to)
{
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, PvFixed::color(from));
    g.setColorAt(1, PvFixed::color(to));
    return g;
}

qreal exportEase(qreal t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }
qreal frac(qreal v) { return v - std::floor(v); }

// An 80 × 80 tile with a glow and a white glyph.
void paintTile(QPainter &p, const QRectF &tile, QRgb from, QRgb to, QRgb glow, const PvIconData &icon, bool dark)
{
    const QPainterPath path = pvRoundedPath(tile, 16);
    pvPaintShadow(p, path, PvFixed::withOpacity(glow, dark ? 0.25 : 0.9), QPointF(0, 12), 24);
    p.fillPath(path, diagonal(tile, from, to));
    pvPaintIcon(p, tile, icon, 30, PvFixed::color(PvFixed::white));
}

// The animated picture above the texts: floating tile, turning gears and
// rising sheets while running; the check with confetti when done; the
// warning when failed.
class Hero : public QWidget
{
public:
    Hero(PvExportDialog::State state, PvExportFormat format, QWidget *parent)
        : QWidget(parent), _state(state), _format(format)
    {
        // The badges stand 4 px outside the 112-pixel hero.
        setFixedSize(120, 120);
        _born = Clock::instance().nowMs();
    }
    qreal elapsed() const { return PvMotion::reduced() ? 0 : qreal(Clock::instance().nowMs() - _born); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(4, 4);
        const bool dark = PvTheme::of(this).isDark;
        const QRectF tile(16, 16, 80, 80);
        const qreal ms = elapsed();
        if (_state == PvExportDialog::State::failed) {
            paintTile(p, tile, PvFixed::red500, PvFixed::rose600, PvFixed::red200,
                      PvIconData{0xF071, PvIconData::Font::faSolid}, dark);
            return;
        }
        if (_state == PvExportDialog::State::done) {
            const qreal pop = PvMotion::reduced() ? 1 : std::min<qreal>(1, ms / 850);
            const qreal s = PvEase::outBack(std::min<qreal>(1, pop / 0.6));
            p.save();
            p.translate(tile.center());
            p.scale(s, s);
            p.translate(-tile.center());
            paintTile(p, tile, PvFixed::emerald500, PvFixed::teal600, PvFixed::emerald200,
                      PvIconData{0xF00C, PvIconData::Font::faSolid}, dark);
            p.restore();
            struct Dot { QRgb color; qreal top, left, delay; };
            static const Dot dots[] = {{PvFixed::amber400, 0.1, 0.1, 0},      {PvFixed::emerald400, 0.2, 0.8, 0.1},
                                       {PvFixed::violet400, 0.05, 0.5, 0.2},   {PvFixed::pink400, 0.15, 0.65, 0.15},
                                       {PvFixed::blue400, 0.1, 0.3, 0.25}};
            for (const Dot &d : dots) {
                const qreal t = std::clamp((pop - d.delay) / (1 - d.delay), 0.0, 1.0);
                if (t >= 1)
                    continue;
                p.setOpacity(1 - t);
                p.setBrush(PvFixed::color(d.color));
                p.setPen(Qt::NoPen);
                p.drawEllipse(QRectF(tile.left() + 80 * d.left, tile.top() + 80 * d.top - 58 * t, 6, 6));
            }
            return;
        }
        const FormatLook look = lookOf(_format);
        const qreal e = exportEase(1 - std::abs(frac(ms / 4000) * 2 - 1)); // 2 s up, 2 s down
        p.save();
        p.translate(tile.center().x(), tile.center().y() - 10 * e);
        p.scale(1 + 0.04 * e, 1 + 0.04 * e);
        p.translate(-tile.center());
        paintTile(p, tile, look.from, look.to, look.glow, look.icon, dark);
        p.restore();
        // Rising sheets.
        struct Sheet { qreal left, top; QRgb color; qreal size; };
        static const Sheet sheets[] = {{8, 4, PvFixed::violet300, 12}, {84, 12, PvFixed::indigo300, 10},
                                       {20, 90, PvFixed::fuchsia300, 10}};
        for (int i = 0; i < 3; ++i) {
            const qreal m = frac(ms / 2400 + i / 3.0);
            p.setOpacity(m < 0.3 ? m / 0.3 : (1 - m) / 0.7);
            p.save();
            p.translate(sheets[i].left, sheets[i].top - 32 * m + 6);
            p.rotate(10 * m - 4);
            pvPaintIcon(p, QRectF(0, 0, sheets[i].size, sheets[i].size), PvIconData{0xF15B, PvIconData::Font::faSolid},
                        sheets[i].size, PvFixed::color(sheets[i].color));
            p.restore();
        }
        p.setOpacity(1);
        // Gear (clockwise) and table badge (three quarters, counter-clockwise).
        const auto badge = [&](QPointF centre, QRgb fill, QRgb ink, const PvIconData &icon, qreal degrees) {
            const QRectF box(centre.x() - 16, centre.y() - 16, 32, 32);
            QPainterPath circle;
            circle.addEllipse(box);
            pvPaintShadow(p, circle, PvFixed::color(PvFixed::shadowSmall), QPointF(0, 2), 6);
            p.fillPath(circle, PvFixed::color(fill));
            p.save();
            p.translate(centre);
            p.rotate(degrees);
            pvPaintIcon(p, QRectF(-8, -8, 16, 16), icon, 13, PvFixed::color(ink));
            p.restore();
        };
        const qreal spin = frac(ms / 3000);
        badge(QPointF(112 - 12, 12), PvFixed::amber100, PvFixed::amber600,
              PvIconData{0xF013, PvIconData::Font::faSolid}, 360 * spin);
        badge(QPointF(12, 112 - 12), PvFixed::emerald100, PvFixed::emerald600,
              PvIconData{0xF00B, PvIconData::Font::faSolid}, -270 * spin);
    }

private:
    PvExportDialog::State _state;
    PvExportFormat _format;
    qint64 _born = 0;
};

// Three pulsing dots and the sliding indeterminate bar.
class Progress : public QWidget
{
public:
    explicit Progress(QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(8 + 16 + 4);
        _born = Clock::instance().nowMs();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal ms = PvMotion::reduced() ? 0 : qreal(Clock::instance().nowMs() - _born);
        static const QRgb colors[] = {PvFixed::indigo500, PvFixed::violet500, PvFixed::purple500};
        const qreal x0 = width() / 2.0 - (3 * 8 + 2 * 6) / 2.0;
        for (int i = 0; i < 3; ++i) {
            const qreal m = frac(ms / 1400 - 0.14 * i);
            const qreal pulse = m < 0.4 ? m / 0.4 : m < 0.8 ? (0.8 - m) / 0.4 : 0;
            const qreal s = 8 * (0.8 + 0.4 * pulse);
            p.setOpacity(0.3 + 0.7 * pulse);
            p.setBrush(PvFixed::color(colors[i]));
            p.setPen(Qt::NoPen);
            const QPointF c(x0 + 4 + i * 14, 4);
            p.drawEllipse(QRectF(c.x() - s / 2, c.y() - s / 2, s, s));
        }
        p.setOpacity(1);
        const QRectF track(0, 24, width(), 4);
        p.fillPath(pvRoundedPath(track, 2), t.isDark ? t.border : PvFixed::color(PvFixed::gray100));
        const qreal w = width();
        const qreal e = exportEase(frac(ms / 1500));
        const QRectF seg(-w / 3 + e * (w + w / 3), 24, w / 3, 4);
        QLinearGradient g(seg.topLeft(), seg.topRight());
        g.setColorAt(0, PvFixed::color(PvFixed::indigo500));
        g.setColorAt(1, PvFixed::color(PvFixed::fuchsia500));
        p.save();
        p.setClipPath(pvRoundedPath(track, 2));
        p.fillPath(pvRoundedPath(seg, 2), g);
        p.restore();
    }

private:
    qint64 _born = 0;
};

// The dialog's buttons: filled, rounded 12, optional icon.
class DialogButton : public QWidget
{
public:
    DialogButton(const QString &label, std::function<void()> onTap, bool primary, std::optional<PvIconData> icon,
                 QWidget *parent = nullptr)
        : QWidget(parent), _label(label), _primary(primary), _icon(icon), _hover(new PvHover(this))
    {
        _hover->setOnTap(std::move(onTap));
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        setAccessibleName(pv::tr(label));
    }
    QSize sizeHint() const override
    {
        const qreal text = pvTextWidth(PvText::sans(13, {}, {.weight = 600}), pv::tr(_label));
        return QSize(int(18 + (_icon ? 12 + 6 : 0) + text + 18 + 1), 9 + 18 + 9);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = pvRoundedPath(QRectF(rect()), 12);
        QColor fill = _primary ? PvFixed::color(PvFixed::indigo600)
                               : (t.isDark ? t.surfaceAlt : PvFixed::color(PvFixed::gray100));
        if (_hover->hovered())
            fill = pvMix(fill, PvFixed::color(PvFixed::black), 0.06);
        p.fillPath(path, fill);
        const QColor ink = _primary ? PvFixed::color(PvFixed::white) : t.textSecondary;
        const PvTextStyle style = PvText::sans(13, ink, {.weight = 600});
        const QString text = pv::tr(_label);
        const qreal w = (_icon ? 18 : 0) + pvTextWidth(style, text);
        qreal x = (width() - w) / 2;
        if (_icon) {
            pvPaintIcon(p, QRectF(x, 0, 12, height()), *_icon, 12, ink);
            x += 18;
        }
        pvDrawText(p, QRectF(x, 0, w + 2, height()), style, text, Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    QString _label;
    bool _primary;
    std::optional<PvIconData> _icon;
    PvHover *_hover;
};

// The overlay of the dialog: centred, not closed by Escape or outside clicks.
class ExportEntry : public PvOverlayEntry
{
public:
    using PvOverlayEntry::PvOverlayEntry;
    void relayout(const QSize &size) override
    {
        PvOverlayEntry::relayout(size);
        if (QWidget *c = content()) {
            const int w = std::min(384, size.width() - 32);
            const int h = c->heightForWidth(w) > 0 ? c->heightForWidth(w) : c->sizeHint().height();
            c->setGeometry((size.width() - w) / 2, (size.height() - h) / 2, w, h);
        }
    }
};

PvLabel *text(const QString &shown, PvLabel::StyleFn style, int lines = 0)
{
    auto *l = new PvLabel(shown, std::move(style), lines);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

} // namespace

PvExportDialog::PvExportDialog(PvExportFormat format, PvExportJob job, QStringList tips, QWidget *parent)
    : QWidget(parent), _format(format), _job(std::move(job)), _tips(std::move(tips))
{
    setObjectName(QStringLiteral("export-dialog"));
    _status = pv::tr(QStringLiteral("Préparation du fichier…"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(PvSpace::s8, PvSpace::s8, PvSpace::s8, PvSpace::s8);
    if (!_tips.isEmpty()) {
        _tipTimer = Clock::instance().createTimer();
        _tipTimer->setSingleShot(false);
        connect(_tipTimer.get(), &Timer::timeout, this, [this] { rotateTip(); });
        _tipTimer->start(std::chrono::milliseconds(kTipMs));
    }
    _ticker = Clock::instance().createTimer();
    connect(_ticker.get(), &Timer::timeout, this, [this] {
        if (_view)
            _view->update();
        for (QWidget *w : _view ? _view->findChildren<QWidget *>() : QList<QWidget *>())
            w->update();
    });
    run();
}

PvExportDialog::~PvExportDialog() { _closed = true; }

bool PvExportDialog::tipsRotating() const { return _tipTimer && _tipTimer->isActive(); }

QSize PvExportDialog::sizeHint() const { return QSize(384, layout()->sizeHint().height()); }

QWidget *PvExportDialog::button(const QString &name) const { return findChild<QWidget *>(name); }

QStringList PvExportDialog::shownTexts() const
{
    QStringList out;
    for (auto *l : findChildren<PvLabel *>())
        if (!l->isHidden() && !l->text().isEmpty())
            out << l->text();
    return out;
}

void PvExportDialog::setState(State state)
{
    _state = state;
    rebuildView();
    emit stateChanged();
}

void PvExportDialog::stopTips()
{
    if (_tipTimer)
        _tipTimer->stop();
    _tipSwap.reset();
}

void PvExportDialog::rotateTip()
{
    if (_closed || _tips.isEmpty())
        return;
    _tipVisible = false;
    rebuildView();
    _tipSwap = Clock::instance().createTimer();
    _tipSwap->setSingleShot(true);
    connect(_tipSwap.get(), &Timer::timeout, this, [this] {
        _tipIndex = (_tipIndex + 1) % int(_tips.size());
        _tipVisible = true;
        rebuildView();
    });
    _tipSwap->start(std::chrono::milliseconds(220));
}

void PvExportDialog::run()
{
    const quint64 generation = ++_generation;
    _error.clear();
    _status = pv::tr(QStringLiteral("Préparation du fichier…"));
    _tries = 0;
    setState(State::running);
    detach(runOnce(generation), QStringLiteral("export"));
}

namespace {
// The text of a failure as the failed view shows it.
QString failureText(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QString();
    }
    // Messages that carry a type prefix show without it.
    for (const QLatin1String prefix : {QLatin1String("ApiException: "), QLatin1String("Exception: ")}) {
        const qsizetype at = text.indexOf(prefix);
        if (at >= 0)
            text.remove(at, prefix.size());
    }
    return text;
}
} // namespace

QCoro::Task<void> PvExportDialog::runOnce(quint64 generation)
{
    // The dialog may go while a try or a wait is pending: every checkpoint
    // looks at it through this pointer first.
    QPointer<PvExportDialog> self(this);
    std::optional<PvExportResult> result;
    int busyAnswers = 0;
    while (!result && busyAnswers < kMaxTries) {
        std::optional<int> busy;
        std::exception_ptr failure;
        self->_tries++;
        try {
            auto attempt = self->_job();
            result = co_await std::move(attempt);
        } catch (const PvExportBusy &b) {
            busy = b.retryAfter;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure) {
            self->fail(failureText(failure), generation);
            co_return;
        }
        if (busy) {
            ++busyAnswers;
            if (!self->current(generation))
                co_return;
            self->_status = pv::tr(QStringLiteral("Le serveur termine un autre export, nouvel essai dans quelques secondes…"));
            self->rebuildView();
            auto wait = Clock::instance().sleep(std::chrono::seconds(pvExportRetryWait(*busy)));
            co_await std::move(wait);
            if (!self || !self->current(generation))
                co_return;
        }
    }
    if (!result) {
        self->fail(QStringLiteral("busy"), generation);
        co_return;
    }
    if (!self->current(generation))
        co_return;
    self->_status = pv::tr(QStringLiteral("Enregistrement…"));
    self->rebuildView();
    QString path;
    std::exception_ptr saveFailure;
    try {
        auto save = saveBytesFileImpl(result->bytes, result->fileName, result->mimeType);
        path = co_await std::move(save);
    } catch (...) {
        saveFailure = std::current_exception();
    }
    if (!self || !self->current(generation))
        co_return;
    if (saveFailure) {
        self->fail(failureText(saveFailure), generation);
        co_return;
    }
    if (path.isEmpty()) {
        self->close(); // the user cancelled the save dialog: no message
        co_return;
    }
    self->stopTips();
    self->_fileName = result->fileName;
    self->_offlineCopy = result->storedAt;
    self->setState(State::done);
}

void PvExportDialog::fail(const QString &message, quint64 generation)
{
    if (!current(generation))
        return;
    stopTips();
    _error = message;
    setState(State::failed);
}

void PvExportDialog::close()
{
    if (_closed)
        return;
    _closed = true;
    stopTips();
    _ticker->stop();
    if (auto *entry = PvOverlayEntry::of(this))
        entry->pop(std::nullopt);
}

void PvExportDialog::rebuildView()
{
    delete _view;
    _view = new QWidget(this);
    layout()->addWidget(_view);
    auto *v = pvColumnLayout(_view);
    auto *hero = new Hero(_state, _format, _view);
    v->addWidget(hero, 0, Qt::AlignHCenter);
    v->addSpacing(PvSpace::s5);
    const auto title = [](const QString &source) {
        return text(pv::tr(source), [](const PvTheme &t) { return PvText::sans(18, t.text, {.weight = 700}); });
    };
    const auto muted = [](const QString &shown) {
        return text(shown, [](const PvTheme &t) { return PvText::s13(t.textMuted); });
    };
    if (_state == State::running) {
        v->addWidget(title(PV_TR_NOOP(QStringLiteral("Génération en cours"))));
        v->addSpacing(PvSpace::s1_5);
        v->addWidget(muted(_status));
        v->addSpacing(PvSpace::s4_5);
        v->addWidget(new Progress(_view));
        if (!_tips.isEmpty()) {
            v->addSpacing(PvSpace::s4);
            auto *tip = text(_tips.value(_tipIndex), [](const PvTheme &t) {
                PvTextStyle s = PvText::xs(t.textFaint);
                s.italic = true;
                return s;
            });
            tip->setObjectName(QStringLiteral("tip"));
            tip->setVisible(_tipVisible);
            v->addWidget(tip);
        }
        if (!PvMotion::reduced() && !_ticker->isActive())
            _ticker->start(std::chrono::milliseconds(33));
    } else if (_state == State::done) {
        _ticker->stop();
        if (!PvMotion::reduced())
            _ticker->start(std::chrono::milliseconds(33)); // the pop runs 850 ms
        v->addWidget(title(PV_TR_NOOP(QStringLiteral("Export prêt"))));
        v->addSpacing(PvSpace::s1_5);
        v->addWidget(muted(_fileName));
        if (_offlineCopy) {
            v->addSpacing(PvSpace::s2);
            const QLocale locale(PvI18n::intlLocaleFor(PvI18n::instance().language()));
            const QString date = locale.toString(_offlineCopy->toLocalTime(), QStringLiteral("dd/MM HH:mm"));
            v->addWidget(text(pv::tr(QStringLiteral("Hors ligne : copie de l'export du {date}, sans les changements faits depuis."),
                                     {{"date", date}}),
                              [](const PvTheme &) { return PvText::xs(PvFixed::color(PvFixed::amber600)); }));
        }
        v->addSpacing(PvSpace::s2);
        v->addWidget(text(pv::tr(QStringLiteral("Le fichier a été enregistré.")),
                          [](const PvTheme &t) { return PvText::xs(t.textFaint); }));
        v->addSpacing(PvSpace::s5);
        auto *close = new DialogButton(PV_TR_NOOP(QStringLiteral("Fermer")), [this] { this->close(); }, false, std::nullopt);
        close->setObjectName(QStringLiteral("close"));
        v->addWidget(close, 0, Qt::AlignHCenter);
    } else {
        _ticker->stop();
        v->addWidget(title(PV_TR_NOOP(QStringLiteral("L'export a échoué"))));
        v->addSpacing(PvSpace::s1_5);
        QString message = pv::tr(QStringLiteral("Le fichier n'a pas pu être généré. Réessayez dans un instant."));
        if (!_error.isEmpty())
            message += QStringLiteral(" (") + _error + QLatin1Char(')');
        v->addWidget(muted(message));
        v->addSpacing(PvSpace::s5);
        auto *row = new QHBoxLayout;
        row->setSpacing(PvSpace::s2_5);
        row->addStretch();
        auto *close = new DialogButton(PV_TR_NOOP(QStringLiteral("Fermer")), [this] { this->close(); }, false, std::nullopt);
        close->setObjectName(QStringLiteral("close"));
        row->addWidget(close);
        auto *retry = new DialogButton(PV_TR_NOOP(QStringLiteral("Réessayer")), [this] { run(); }, true,
                                       PvIconData{0xF2F9, PvIconData::Font::faSolid});
        retry->setObjectName(QStringLiteral("retry"));
        row->addWidget(retry);
        row->addStretch();
        v->addLayout(row);
    }
    _view->show();
    updateGeometry();
    if (auto *entry = PvOverlayEntry::of(this))
        entry->relayout(entry->size());
}

void PvExportDialog::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = pvRoundedPath(QRectF(rect()), 24);
    p.fillPath(path, t.surface);
}

QCoro::Task<void> runPvExport(QWidget *context, PvExportJob job, PvExportFormat format, QStringList tips)
{
    PvOverlayHost *host = PvOverlayHost::of(context);
    if (!host)
        co_return;
    PvHover::releaseAll();
    auto *entry = new ExportEntry(host->window());
    entry->setObjectName(QStringLiteral("export"));
    entry->setAccessibleName(QStringLiteral("export"));
    entry->setDismissible(false);
    entry->setBackdrop(PvFixed::withOpacity(PvFixed::dialogInk, 0.48), 320);
    auto *dialog = new PvExportDialog(format, std::move(job), std::move(tips), entry);
    entry->setContent(dialog);
    host->push(entry);
    auto closed = entry->result();
    co_await std::move(closed);
}

} // namespace pv
