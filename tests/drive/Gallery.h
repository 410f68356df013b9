#pragma once
// The gallery: every journey's screenshots in one folder, with an index page over all of them, and the
// list of layouts each journey opened and of the tutorial's guides it showed (so that a check can name the
// window layouts no journey opened and the guides no journey showed).
#include "Stage.h"

#include <set>
#include <string>
#include <vector>

namespace drive {

class Gallery {
public:
    // `dir` empty: screenshots go where the journey names them and no index is kept.
    Gallery(std::string dir, std::string journey);

    // The file a `shot NAME` writes.
    std::string shotPath(const std::string& name) const;
    void noteLayout(const std::string& layout) { _layouts.insert(layout); }
    void noteGuide(int guide) { _guides.insert(guide); }
    // What a shot found unreadable (see unreadable()), kept in the journey's overlaps.txt.
    void noteUnreadable(const std::string& shot, const std::vector<std::string>& faults);
    // Writes the journey's layout list and the index page of the whole gallery; with an asset folder the
    // page also lists the window layouts that no journey has opened yet.
    void finish(bool passed, const std::string& failure, const std::string& assetDir = "");

    // The window layouts of the asset folder that no journey in the gallery has opened.
    static std::vector<std::string> unopenedLayouts(const std::string& galleryDir,
                                                    const std::string& assetDir);
    // The guides with steps in the asset folder's guides.xml that no journey in the gallery showed, less
    // those that `unshownList` names (lines "ID why no rule of the game shows it"), each as a line that
    // says so; and a line for each listed guide that a journey did show after all.
    static std::vector<std::string> unshownGuides(const std::string& galleryDir, const std::string& assetDir,
                                                  const std::string& unshownList);

    // Texts a player cannot read whole: two that overlap, one that runs off the screen (width x
    // height design points). Each fault names the texts, their widgets and their boxes.
    static std::vector<std::string> unreadable(const std::vector<TextInfo>& texts, float width, float height);
    // Every journey's unreadable texts in the gallery, "journey/shot: fault".
    static std::vector<std::string> unreadableTexts(const std::string& galleryDir);

private:
    std::string _dir, _journey;
    std::set<std::string> _layouts;
    std::set<int> _guides;
    std::vector<std::string> _unreadable;
};

} // namespace drive
