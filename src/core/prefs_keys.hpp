#pragma once

#include <array>

// The fixed texts of every stored key. Keys composed with numbers (see prefsKey) are noted
// with where the number goes: N a level, T a truck, I an item.
namespace hb::keys {

// Progress and levels
inline constexpr char TruckLevelID[] = "TruckLevelID";
inline constexpr char TruckLevelNum[] = "TruckLevelNum";
inline constexpr char Star[] = "Star";                 // Star + N
inline constexpr char TruckMinutes[] = "TruckMinutes"; // TruckMinutes + N (float)
inline constexpr char TruckSeconds[] = "TruckSeconds"; // TruckSeconds + N (float)

// Counters and statistics
inline constexpr char TotalPassed[] = "TotalPassed";
inline constexpr char PassedLevels[] = "PassedLevels";
inline constexpr char TotalFailed[] = "TotalFailed";
inline constexpr char TotalCollisions[] = "TotalCollisions";
inline constexpr char LevelXP[] = "LevelXP";

// Wallet
inline constexpr char Coins[] = "Coins";

// Truck, trailer and paint
inline constexpr char TruckID[] = "TruckID";
inline constexpr char Truck[] = "Truck"; // Truck + T: 3 when owned
inline constexpr char TruckBilgi[] = "TruckBilgi";
inline constexpr char kargo[] = "kargo";
inline constexpr char hedefs[] = "hedefs";
inline constexpr char TruckColor[] = "TruckColor"; // TruckColor + T
inline constexpr char bir[] = "bir";
inline constexpr char iki[] = "iki";
inline constexpr char uc[] = "uc";
inline constexpr char dort[] = "dort";
inline constexpr char bes[] = "bes";
inline constexpr char alti[] = "alti";
inline constexpr char yedi[] = "yedi";
inline constexpr char sekiz[] = "sekiz";
inline constexpr char dokuz[] = "dokuz";
// Paint slots 1 to 9, in order.
inline constexpr std::array<const char*, 9> PaintSlots = {bir,  iki,  uc,    dort, bes,
                                                          alti, yedi, sekiz, dokuz};

// Fitted parts, per truck: T + word + I for ownership, T + word for the fitted item
inline constexpr char Exhaust[] = "Exhaust";
inline constexpr char Guard[] = "Guard";
inline constexpr char Horn[] = "Horn";
inline constexpr char ExhaustID[] = "ExhaustID";
inline constexpr char GuardID[] = "GuardID";
inline constexpr char HornID[] = "HornID";
inline constexpr char Rings[] = "Rings";
inline constexpr char RingIDteker[] = "RingIDteker";
inline constexpr char Ringsticker[] = "Ringsticker";
inline constexpr char RingIDsticker[] = "RingIDsticker";

// Vehicle upgrades: word + T
inline constexpr char Engine[] = "Engine";
inline constexpr char Speed[] = "Speed";
inline constexpr char Brake[] = "Brake";

// Plate and profile
inline constexpr char username[] = "username";
inline constexpr char profiladi[] = "profiladi";
inline constexpr char profilename[] = "profilename";
inline constexpr char companyname[] = "companyname";
inline constexpr char logobir[] = "logobir";
inline constexpr char logoiki[] = "logoiki";
inline constexpr char logouc[] = "logouc";
inline constexpr char profilkontrol[] = "profilkontrol";

// Settings
inline constexpr char ControlType[] = "ControlType";
inline constexpr char AmbientSound[] = "AmbientSound";
inline constexpr char Shaft[] = "Shaft";
inline constexpr char amplifyColor[] = "amplifyColor";
inline constexpr char Quality[] = "Quality";
inline constexpr char Resolution[] = "Resolution";

// Menus and store services
inline constexpr char kayit[] = "kayit";
inline constexpr char rate[] = "rate";
inline constexpr char TimesLaunched[] = "TimesLaunched";
inline constexpr char FirstRun[] = "FirstRun";

// Written at first run for the parking kit's own screens only
inline constexpr char CarLevelNum[] = "CarLevelNum";
inline constexpr char BusLevelNum[] = "BusLevelNum";
inline constexpr char Sea[] = "Sea";
inline constexpr char Car[] = "Car";   // Car + T
inline constexpr char Bus[] = "Bus";   // Bus + T
inline constexpr char Ring[] = "Ring"; // T + Ring + I
inline constexpr char Roof[] = "Roof"; // T + Roof + I

// Values with a meaning across the game
inline constexpr int kOwned = 3; // owned item, or a setting that is on
inline constexpr int kYes = 1;   // bought paint slot, chosen logo, menu seen

} // namespace hb::keys
