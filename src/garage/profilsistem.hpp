#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class InputField;

// The company profile form: owner and company names, one of three logos, and the saved mark.
class profilsistem : public Component {
  public:
    Ref<InputField> name;
    Ref<InputField> company;
    Ref<GameObject> ilkmenu;
    Ref<GameObject> endmenu;

    static void describe(Schema<profilsistem>& s);
    void SaveUsername();
    void logobir();
    void logoiki();
    void logouc();
    void profilsave();
    void exitss();
};

} // namespace hb
