#pragma once
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Button;

// The rating dialog the review service shows over the active scene: five stars, "Submit"
// (once a star is chosen) and "Not now". Either button closes it and ends the launch.
class ReviewDialog : public Component {
  public:
    int stars = 0;

    static void describe(Schema<ReviewDialog>& s);
    // Builds the dialog as a new root object of the scene; drawn above everything else.
    static ReviewDialog* open(Scene& scene, const std::string& appName);

    void Star(int count);
    void Submit();
    void NotNow();

  private:
    void close(int given);
    bool closed_ = false;
};

} // namespace hb
