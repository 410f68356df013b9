#pragma once

// The player's general tokens (0 to 10) and the energy points that turn into them: 5 points make 3 tokens.
// Changes arrive as notification 1 with one int: 0-99 are energy points, 100 + n grants n tokens, a negative
// value spends tokens. The skill panel draws what this pool holds.
class CardTokenPool {
public:
    CardTokenPool();
    ~CardTokenPool();
    CardTokenPool(const CardTokenPool&) = delete;
    CardTokenPool& operator=(const CardTokenPool&) = delete;

    static constexpr int kPointsPerConversion = 5;
    static constexpr int kTokensPerConversion = 3;
    static constexpr int kGrantBase = 100;

    int getGeneralToken() const { return _tokens; }
    int energyPoints() const { return _points; }
    void updateEnergy(int value);
    // Adds n tokens (negative spends) within 0..10; answers the change actually made.
    int updateGeneralTokenNum(int n);
    void resetEnergy() { _points = 0; }

private:
    int _tokens = 0;
    int _points = 0;
};
