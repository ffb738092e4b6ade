#pragma once
#include <locale>
#include <string>

#include "platform/audio/sound_clip.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kit/sensors/kit_wallet.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

class AudioSource;
class Label;

// The coin wallet of a scene. The balance lives in the store under totalMoneyKey;
// totalMoney is only a copy, reloaded every frame, so that anything writing the store
// directly shows on the label by the next frame. Credits stop at the largest balance
// the store can hold instead of wrapping round.
class T_Money : public KitWallet {
  public:
    int totalMoney = 0;
    std::string totalMoneyKey = "Coins";
    Ref<Label> totalMoneyText;
    Ref<GameObject> showOfferWindow;
    Ref<AudioSource> audioSource; // the wallet's own, taken when it is created
    SoundClip buyClip;
    SoundClip errorClip;

    // The wallet of the current scene; null once its scene is gone.
    static Ref<T_Money> instance;

    static void describe(Schema<T_Money>& s);

    void awake() override;
    void update() override;

    // Credit packages (the amounts are the game's, not what the words spell).
    void bir();
    void elli();
    void yuzellik();
    void ikiyuzelli();
    void ucyuz();
    void besyuz();
    void birmilyon();
    void gunluk();
    void rastgele();
    void yuzelli();
    // Guarded debits: refused silently when the stored balance cannot cover them.
    void boya();
    void kazass();
    void hgspara();

    void UpdateDisplay();
    int GetMoney() const { return totalMoney; }
    // Adds to the cached balance, redraws, stores it; callers check affordability.
    void SetMoney(int value);
    void ChangeMoney(int value) { SetMoney(value); }
    void PlayAudio(int id);

    // "50 $" and below as plain digits; 51 and up grouped by the locale ("1,234,567 $").
    static std::string formatBalance(int balance, const std::locale& locale);

    // What the kit's sensors and screens call.
    void chargeAccidentFine() override { kazass(); }
    int balance() const override { return GetMoney(); }
    void changeBalance(int amount) override { SetMoney(amount); }
    void redraw() override { UpdateDisplay(); }
    void playSound(int id) override { PlayAudio(id); }
    GameObject* offerWindow() const override { return showOfferWindow.get(); }

  private:
    int stored() const;
    void store(long long value);
    void credit(int amount, bool redraw);
    void debit(int amount, bool redrawEvenIfRefused);

    MissingRefs missing_;
};

} // namespace hb
