#include "SpriteRace.h"

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kPictures = 64;
constexpr int kPictureSize = 32;
constexpr int kWidth = 720, kHeight = 1280;
constexpr double kRequiredRatio = 2;
constexpr int kTurn = 10; // frames a side draws in a round

// A small round picture in a colour of its own, transparent at the corners.
std::vector<uint8_t> picture(int index) {
    std::vector<uint8_t> px(size_t(kPictureSize * kPictureSize * 4));
    const float r = kPictureSize / 2.0f;
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            uint8_t* p = &px[(size_t(y) * kPictureSize + size_t(x)) * 4];
            p[0] = uint8_t(40 + index * 3);
            p[1] = uint8_t(200 - index * 2);
            p[2] = uint8_t((index * 37) % 256);
            p[3] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    return px;
}

// Where sprite i is in frame f: a bounce across the screen, the same for both renderers.
void placeOf(int i, int f, float& x, float& y) {
    const float speedX = float(1 + i % 7), speedY = float(1 + i % 5);
    const float spanX = kWidth - kPictureSize, spanY = kHeight - kPictureSize;
    auto bounce = [](float v, float span) {
        const float m = std::fmod(v, 2 * span);
        return m < span ? m : 2 * span - m;
    };
    x = bounce(float(i * 53) + speedX * float(f), spanX);
    y = bounce(float(i * 97) + speedY * float(f), spanY);
}

// Our engine's side: its own window and context, a scene of sprites visited straight into the renderer.
class Ours {
public:
    bool open(int sprites) {
        std::string error;
        _window = eng::Window::open({.title = "bench", .width = kWidth, .height = kHeight, .visible = false},
                                    &error);
        if (!_window) return false;
        _context = SDL_GL_GetCurrentContext();
        _renderer = eng::Renderer::create();
        if (!_renderer) return false;
        for (int i = 0; i < kPictures; ++i)
            _textures.push_back(eng::Texture::createFromPixels(kPictureSize, kPictureSize, picture(i)));
        _scene = eng::Scene::create();
        for (int i = 0; i < sprites; ++i) {
            eng::Ptr<eng::Sprite> s = eng::Sprite::createWithTexture(_textures[size_t(i % kPictures)]);
            _sprites.push_back(s.get());
            _scene->addChild(s);
        }
        return true;
    }
    // Draws frames [from, from + count), each finished; the seconds they took.
    double draw(int from, int count) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window->native()), _context);
        int w = 0, h = 0;
        _window->drawableSize(w, h);
        const int64_t start = nowMicros();
        for (int f = from; f < from + count; ++f) {
            for (size_t i = 0; i < _sprites.size(); ++i) {
                float x = 0, y = 0;
                placeOf(int(i), f, x, y);
                _sprites[i]->setPosition(x + kPictureSize / 2.0f, y + kPictureSize / 2.0f);
            }
            _renderer->beginFrame(w, h, {0, 0, 0, 255});
            _scene->visit(*_renderer, eng::Affine::identity(), 0);
            _renderer->endFrame();
            glFinish();
        }
        return double(nowMicros() - start) / 1e6;
    }
    ~Ours() {
        if (_window) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window->native()), _context);
        _sprites.clear();
        _scene.reset();
        _textures.clear();
        _renderer.reset();
        _window.reset();
        eng::Director::get().reset();
    }

private:
    std::unique_ptr<eng::Window> _window;
    SDL_GLContext _context = nullptr;
    std::unique_ptr<eng::Renderer> _renderer;
    std::vector<eng::Ptr<eng::Texture>> _textures;
    eng::Ptr<eng::Scene> _scene;
    std::vector<eng::Sprite*> _sprites;
};

// SDL's own 2D renderer on a window of its own.
class Theirs {
public:
    bool open() {
        _window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                   SDL_WINDOW_HIDDEN);
        if (!_window) return false;
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
        if (!_renderer) return false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(_renderer, &info);
        std::fprintf(stderr, "SDL renderer: %s\n", info.name);
        for (int i = 0; i < kPictures; ++i) {
            SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                               kPictureSize, kPictureSize);
            const std::vector<uint8_t> px = picture(i);
            SDL_UpdateTexture(t, nullptr, px.data(), kPictureSize * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            _textures.push_back(t);
        }
        return true;
    }
    double draw(int sprites, int from, int count) {
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        const int64_t start = nowMicros();
        for (int f = from; f < from + count; ++f) {
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            SDL_RenderClear(_renderer);
            for (int i = 0; i < sprites; ++i) {
                float x = 0, y = 0;
                placeOf(i, f, x, y);
                const SDL_FRect to{x, float(kHeight - kPictureSize) - y, float(kPictureSize),
                                   float(kPictureSize)};
                SDL_RenderCopyF(_renderer, _textures[size_t(i % kPictures)], nullptr, &to);
            }
            // Reading a pixel back waits until the frame is drawn, as glFinish does for ours.
            SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        }
        return double(nowMicros() - start) / 1e6;
    }
    ~Theirs() {
        for (SDL_Texture* t : _textures)
            SDL_DestroyTexture(t);
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
    }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<SDL_Texture*> _textures;
};

} // namespace

Figure spriteRace(int sprites, int frames) {
    const std::string name =
        std::to_string(sprites) + " moving sprites of 64 pictures, against SDL's renderer";
    Figure f{name, 0, kRequiredRatio, "x"};
    f.atLeast = true;
    std::vector<double> ratios, oursFps, theirsFps;
    if (frames <= 0) {
        f.measured = false;
        f.note = "no frames";
        return f;
    }
    {
        Ours engine;
        Theirs sdl;
        if (!engine.open(sprites) || !sdl.open()) {
            f.measured = false;
            f.note = "no GL window";
            return f;
        }
        // Ten frames each to settle (the atlas, the rasteriser's programs). Then rounds: in each, both
        // draw the same frames, one after the other, the one to go first taking turns. The software GL
        // spreads our fill over every core while SDL's side waits mostly on its own thread, so what else
        // the machine does weighs on the two unlike: each round's ratio is taken within the round, and
        // the figure is the median of the rounds.
        engine.draw(-10, 10);
        sdl.draw(sprites, -10, 10);
        for (int from = 0, round = 0; from < frames; from += kTurn, ++round) {
            const int count = std::min(kTurn, frames - from);
            double ours = 0, theirs = 0;
            if (round % 2 == 0) {
                ours = engine.draw(from, count);
                theirs = sdl.draw(sprites, from, count);
            } else {
                theirs = sdl.draw(sprites, from, count);
                ours = engine.draw(from, count);
            }
            oursFps.push_back(double(count) / ours);
            theirsFps.push_back(double(count) / theirs);
            ratios.push_back(theirs / ours);
        }
    }
    char note[160];
    std::snprintf(note, sizeof note, "median of %zu rounds (%.2f to %.2f): ours %.1f fps, SDL %.1f fps",
                  ratios.size(), *std::min_element(ratios.begin(), ratios.end()),
                  *std::max_element(ratios.begin(), ratios.end()), percentile(oursFps, 0.5),
                  percentile(theirsFps, 0.5));
    return {name, percentile(ratios, 0.5), kRequiredRatio, "x", true, note};
}

} // namespace bench
