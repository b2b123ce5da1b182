#pragma once

#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::test {

// What an overlay's task delivered, and how many times it completed.
template<typename T>
struct Captured
{
    std::optional<T> value;
    int completions = 0;
};

template<typename T>
QCoro::Task<void> captureInto(QCoro::Task<T> task, std::shared_ptr<Captured<T>> out)
{
    T value = co_await std::move(task);
    out->value = std::move(value);
    ++out->completions;
}

template<typename T>
std::shared_ptr<Captured<T>> capture(QCoro::Task<T> task)
{
    auto out = std::make_shared<Captured<T>>();
    (void)captureInto<T>(std::move(task), out);
    return out;
}

// A shown top-level window of a given size, light theme, motion off, so
// that geometry is settled without waiting for animations.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PvMotion::setReduced(true);
        PvThemeHost::instance().apply(false);
        window = std::make_unique<QWidget>();
        resize(1200, 900);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get(), 2000);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void resize(int w, int h)
    {
        window->resize(w, h);
        QApplication::processEvents();
    }
    PvOverlayHost *host() const { return PvOverlayHost::of(window.get()); }
    PvOverlayEntry *top() const { return host()->top(); }
    static void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A real click at a point of `widget`.
    static void click(QWidget *widget, QPoint pos = {-1, -1})
    {
        if (pos == QPoint(-1, -1))
            pos = widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
        settle();
    }
    // A key sent where the keyboard focus is.
    static void key(Qt::Key k)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(target, k);
        settle();
    }

    std::unique_ptr<QWidget> window;
};

} // namespace pv::test
