#include "SpriteRace.h"

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {
namespace {

constexpr int kPictures = 64;
constexpr int kPictureSize = 32;
constexpr int kWidth = 720, kHeight = 1280;
constexpr double kRequiredRatio = 2;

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

double ourFramesPerSecond(int sprites, int frames) {
    std::string error;
    auto window =
        eng::Window::open({.title = "bench", .width = kWidth, .height = kHeight, .visible = false}, &error);
    if (!window) return 0;
    auto renderer = eng::Renderer::create();
    if (!renderer) return 0;
    std::vector<eng::Ptr<eng::Texture>> textures;
    for (int i = 0; i < kPictures; ++i)
        textures.push_back(eng::Texture::createFromPixels(kPictureSize, kPictureSize, picture(i)));
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    std::vector<eng::Sprite*> all;
    for (int i = 0; i < sprites; ++i) {
        eng::Ptr<eng::Sprite> s = eng::Sprite::createWithTexture(textures[size_t(i % kPictures)]);
        all.push_back(s.get());
        scene->addChild(s);
    }
    int w = 0, h = 0;
    window->drawableSize(w, h);
    int64_t start = 0;
    for (int f = -10; f < frames; ++f) { // ten frames to settle the atlas first
        if (f == 0) start = nowMicros();
        for (int i = 0; i < sprites; ++i) {
            float x = 0, y = 0;
            placeOf(i, f, x, y);
            all[size_t(i)]->setPosition(x + kPictureSize / 2.0f, y + kPictureSize / 2.0f);
        }
        renderer->beginFrame(w, h, {0, 0, 0, 255});
        scene->visit(*renderer, eng::Affine::identity(), 0);
        renderer->endFrame();
        glFinish();
    }
    const double seconds = double(nowMicros() - start) / 1e6;
    scene.reset();
    textures.clear();
    renderer.reset();
    window.reset();
    eng::Director::get().reset();
    return double(frames) / seconds;
}

double sdlFramesPerSecond(int sprites, int frames) {
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                          kHeight, SDL_WINDOW_HIDDEN);
    if (!window) return 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return 0;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "SDL renderer: %s\n", info.name);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < kPictures; ++i) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           kPictureSize, kPictureSize);
        const std::vector<uint8_t> px = picture(i);
        SDL_UpdateTexture(t, nullptr, px.data(), kPictureSize * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    int64_t start = 0;
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (int f = -10; f < frames; ++f) {
        if (f == 0) start = nowMicros();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < sprites; ++i) {
            float x = 0, y = 0;
            placeOf(i, f, x, y);
            const SDL_FRect to{x, float(kHeight - kPictureSize) - y, float(kPictureSize),
                               float(kPictureSize)};
            SDL_RenderCopyF(renderer, textures[size_t(i % kPictures)], nullptr, &to);
        }
        // Reading a pixel back waits until the frame is drawn, as glFinish does for ours.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    }
    const double seconds = double(nowMicros() - start) / 1e6;
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return double(frames) / seconds;
}

} // namespace

Figure spriteRace(int sprites, int frames) {
    const std::string name =
        std::to_string(sprites) + " moving sprites of 64 pictures, against SDL's renderer";
    const double ours = ourFramesPerSecond(sprites, frames);
    const double theirs = sdlFramesPerSecond(sprites, frames);
    if (ours <= 0 || theirs <= 0) {
        Figure f{name, 0, kRequiredRatio, "x"};
        f.atLeast = true;
        f.measured = false;
        f.note = "no GL window";
        return f;
    }
    char note[96];
    std::snprintf(note, sizeof note, "ours %.1f fps, SDL %.1f fps", ours, theirs);
    return {name, ours / theirs, kRequiredRatio, "x", true, note};
}

} // namespace bench
