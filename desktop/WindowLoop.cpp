// The windowed frame loop: SDL events to touches, keys, tilt and text; frames at the director's pace.
#include "desktop/RuntimeImpl.h"
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <cmath>

namespace desktop {

// ---- windowed

void Runtime::Impl::keyEvent(const SDL_KeyboardEvent& k, bool down) {
    // Escape and Back pass their first press only; Backspace and Enter also go through here for
    // the repeats SDL sends while a key is held.
    auto send = [&](eng::KeyCode c) {
        if (down)
            events().keyPressed(c);
        else
            events().keyReleased(c);
    };
    switch (k.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        if (!k.repeat) send(eng::KeyCode::Back);
        break;
    case SDLK_LEFT:
        // The arrow keys only set a state, which emitTilt sends after each frame. A release clears
        // the axis only if it still points that key's way: press Left (-1), press Right (1),
        // release Left, and the tilt stays 1.
        tiltX = down ? -1 : (tiltX == -1 ? 0 : tiltX);
        break;
    case SDLK_RIGHT:
        tiltX = down ? 1 : (tiltX == 1 ? 0 : tiltX);
        break;
    case SDLK_UP:
        tiltY = down ? 1 : (tiltY == 1 ? 0 : tiltY);
        break;
    case SDLK_DOWN:
        tiltY = down ? -1 : (tiltY == -1 ? 0 : tiltY);
        break;
    case SDLK_BACKSPACE:
        if (down) eng::TextInput::deleteBackward();
        send(eng::KeyCode::Backspace);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (down) eng::TextInput::returnPressed();
        send(eng::KeyCode::Enter);
        break;
    default:
        break;
    }
}

void Runtime::Impl::handle(const SDL_Event& e) {
    // Whatever the player does may change what is shown: the next frame is walked and compared.
    eng::Director::markChanged();
    switch (e.type) {
    case SDL_QUIT:
        // The application decides what a quit request means; without one the director is ended,
        // which stops the loop in runFrames.
        if (app)
            app->onQuitRequested();
        else
            director().end();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // SDL may report both a minimise and a hide for one action. The flag lets the first
            // through, so the application is sent to the background once and brought back once.
            if (!minimised) {
                minimised = true;
                events().cancelAllTouches();
                // With the touches cancelled, the later release of the button must not end a touch
                // that no longer exists; the mouseDown test there drops it.
                mouseDown = false;
                if (app) app->onBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (renderer) renderer->forgetImage();
            if (minimised) {
                minimised = false;
                if (app) app->onForeground();
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Uncovered: what the surface kept may be gone.
            if (renderer) renderer->forgetImage();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Keep 9:16: the width follows the height the player chose.
            const int h = e.window.data2, w = h * 9 / 16;
            // A window 1280 high should be 720 wide; 721 is let be, 800 is set back. Setting the
            // size raises this event again, and the tolerance of two pixels ends the exchange.
            if (std::abs(e.window.data1 - w) > 2) window->setWindowSize(w, h);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (mouseDown) {
                events().touchCancelled(0, mouse);
                mouseDown = false;
            }
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The left button plays a single finger with id 0, so a second press without a release is
        // ignored.
        if (e.button.button == SDL_BUTTON_LEFT && !mouseDown) {
            mouseDown = true;
            mouse = toDesign(e.button.x, e.button.y);
            events().touchBegan(0, mouse);
        }
        break;
    case SDL_MOUSEMOTION:
        // Followed with the button up as well, because the wheel pinches around this point.
        mouse = toDesign(e.motion.x, e.motion.y);
        if (mouseDown) events().touchMoved(0, mouse);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            mouse = toDesign(e.button.x, e.button.y);
            events().touchEnded(0, mouse);
        }
        break;
    case SDL_MOUSEWHEEL:
        // One notch up spreads the pinch from 60 to 75, one notch down closes it from 60 to 45.
        if (e.wheel.y != 0) events().pinch(mouse, kPinchStart, kPinchStart + float(e.wheel.y) * kPinchStep);
        break;
    case SDL_KEYDOWN:
        keyEvent(e.key, true);
        break;
    case SDL_KEYUP:
        keyEvent(e.key, false);
        break;
    case SDL_TEXTINPUT:
        eng::TextInput::insertText(e.text.text);
        break;
    case SDL_TEXTEDITING:
        eng::TextInput::setComposition(e.edit.text);
        break;
    default:
        break;
    }
}

int Runtime::run() {
    return runFrames(-1);
}

// Each round waits for events or the next due time, handles what has arrived, then runs at most
// one frame. A negative maxFrames sets no limit. Only frames that ran are counted, so rounds spent
// minimised or not animating do not use up the limit.
int Runtime::runFrames(int maxFrames) {
    Impl& m = *_impl;
    int frames = 0;
    const double freq = double(SDL_GetPerformanceFrequency());
    auto now = [freq] { return double(SDL_GetPerformanceCounter()) / freq; };
    double last = now();
    while (!m.director().hasEnded() && (maxFrames < 0 || frames < maxFrames)) {
        const bool frozen = m.minimised || !m.director().isAnimating();
        const double interval = m.director().getAnimationInterval();
        SDL_Event e;
        // Sleep in the event wait until the next frame is due; while minimised, until anything happens.
        const double wait = interval - (now() - last);
        // Rounded up: a wait of 16.2 ms becomes 17. Rounding down would wake the loop early and
        // make it spin until the frame is due.
        const int waitMs = frozen ? -1 : int(std::ceil(std::max(0.0, wait) * 1000));
        if (frozen ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, waitMs)) {
            m.handle(e);
            while (SDL_PollEvent(&e))
                m.handle(e);
        }
        // Asked again, because the events just handled may have changed the answer. Moving last
        // along keeps the time spent frozen out of the first frame afterwards.
        if (m.minimised || !m.director().isAnimating()) {
            last = now();
            continue;
        }
        const double t = now();
        // An event can end the wait early; the loop then goes back to wait for the rest of the
        // interval.
        if (t - last < interval) continue;
        // After a stall of 3 s the game still advances by only 0.1 s.
        const double dt = std::min(t - last, kMaxFrameDt);
        // A slightly late frame keeps the rhythm: with a 16 ms interval and 20 ms gone, last moves
        // by 16 and the next frame is due 12 ms from now. Past 32 ms the lost frames are given up
        // and counting starts afresh, which avoids a burst of catching up.
        last = t - last > 2 * interval ? t : last + interval;
        m.frame(float(dt));
        ++frames;
        // A game that ended during this frame is not drawn again.
        if (m.director().hasEnded()) break;
        // Nothing new is presented for a frame that changed nothing.
        if (m.drawChanges()) m.window->present();
    }
    return 0;
}

} // namespace desktop
