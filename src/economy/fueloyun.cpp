#include "economy/fueloyun.hpp"
