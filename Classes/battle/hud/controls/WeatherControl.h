#pragma once
// The weather of a battle on the HUD: a small button in the top-left that opens a dialog naming the
// weather, and the weather's own animation that drifts in from the left and fades. Each weather also
// carries a foreground colour and a shift of the field's hue for the field to take; the field does not
// take them yet, so they are only kept.
#include "cscommon/battle/BattleTypes.h"
#include "engine/anim/Armature.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <map>
#include <string>

class WeatherControl : public eng::Layer {
public:
    static constexpr const char* kInfoButton = "qxQingTian.png";
    static constexpr const char* kDialog = "qxDialog.png";
    static constexpr const char* kDialogText = "qxQingTianText.png";
    static constexpr float kDialogSeconds = 5.0f; // a shown dialog closes itself after this
    static constexpr float kDialogTick = 0.1f;
    static constexpr float kDriftSeconds = 1.5f;
    static constexpr int kWeatherCount = 16;

    // What a weather looks like: its animation, the foreground colour and the field's hue, saturation
    // and lightness shift, and whether the field is clipped (the dark of night).
    struct Look {
        std::string textKey;
        std::string armature;
        eng::Color4f foreground;
        float hue = 0, saturation = 0, lightness = 0;
        bool clipGround = false;
    };
    // The look of a weather; null for a type outside 1 to 16.
    static const Look* lookOf(cscommon::WeatherType type);

    static eng::Ptr<WeatherControl> create(cscommon::WeatherType type);
    explicit WeatherControl(cscommon::WeatherType type) : _type(type) {}

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float) override {}

    // The stored weather, or a fresh draw of 1 to 16 when the battle's weather is random.
    cscommon::WeatherType getRandomWeather() const;
    void setWeatherType(cscommon::WeatherType type) { onUpdateWeather(type); }
    // Selects the weather's look; a type outside 1 to 16 changes nothing.
    void onUpdateWeather(cscommon::WeatherType type);
    // Shows the selected weather's animation.
    void updateWeatherInfo() { weatherTextOut(); }
    void weatherTextOut();
    void updateBattleGround() {}
    void changeWeather() {}

    cscommon::WeatherType getWeatherType() const { return _type; }
    const std::string& getArmatureName() const { return _armatureName; }
    bool isDialogShown() const { return _dialog && _dialog->isVisible(); }
    void toggleDialog();

private:
    void tickDialog(float dt);

    cscommon::WeatherType _type;
    bool _random = false;
    std::string _armatureName;
    eng::Color4f _foreground;
    float _hue = 0, _saturation = 0, _lightness = 0;
    bool _clipGround = false;
    std::map<std::string, eng::Ptr<eng::Armature>> _armatures;
    eng::Ptr<eng::Button> _info;
    eng::Ptr<eng::Sprite> _dialog;
    float _dialogShown = 0;
};
