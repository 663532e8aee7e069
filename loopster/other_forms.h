// Loopster's dialogs besides the GIF windows, the stage and the panel.
#pragma once
#include "loopster/set_move_anime_form.h"
