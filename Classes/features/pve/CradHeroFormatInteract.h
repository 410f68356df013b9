#pragma once

#include <map>
#include <string>

class PveMsg;

// Reports the card formation (position 1-6 -> hero id) to the server whenever the player changes it.
// A sender only: the server's answer of that type is left to the campaign handler, which ignores it.
class CradHeroFormatInteract {
public:
    static CradHeroFormatInteract* getInstance();
    static void destroy();

    // Sends every position from 1 to 6, empty ones with an empty hero id, in position order.
    // The caller's map is taken by value and stays as it was.
    void sendFormatInfo(std::map<int, std::string> formation);

    // The message sendFormatInfo sends.
    static PveMsg buildFormatMsg(std::map<int, std::string> formation);
};
