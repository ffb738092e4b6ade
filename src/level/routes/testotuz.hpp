#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

// A button that shows one object (the fuel panel).
class testotuz : public Component {
  public:
    Ref<GameObject> testtt;

    static void describe(Schema<testotuz>& s) {
        s.field("testtt", &testotuz::testtt);
        s.handler("acbenzin", &testotuz::acbenzin);
    }
    void acbenzin() {
        if (GameObject* g = missing_.need(*this, HB_FIELD(testtt)))
            g->setActive(true);
    }

  private:
    MissingRefs missing_;
};

} // namespace hb
