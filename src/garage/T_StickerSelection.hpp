/*
 * Applies the shared selection logic to stickers, where an item is a whole list of objects, so the
 * base fits it with fitItem.
 */
#pragma once
#include "garage/T_Sticker.hpp"
#include "garage/part_selection.hpp"

namespace hb {

class T_StickerSelection : public PartSelection<T_Sticker, ItemType::Sticker> {
  public:
    // Refreshed by the base at every lookup.
    Ref<T_Sticker> stiker;

    static void describe(Schema<T_StickerSelection>& s);
    void SelectRing(int id) { select(id); }

  protected:
    Ref<T_Sticker>& fittedRef() override { return stiker; }
    std::string name() const override { return "T_StickerSelection"; }
};

} // namespace hb
