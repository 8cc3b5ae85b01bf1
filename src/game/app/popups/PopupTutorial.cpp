#include "game/app/popups/PopupTutorial.h"
