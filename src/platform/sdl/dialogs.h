#pragma once
// Every modal box of the game, one file each.
#include "platform/sdl/file_dialog.h"
#include "platform/sdl/message_dialog.h"
#include "platform/sdl/panel_dialog.h"
#include "platform/sdl/popup_menu.h"
#include "platform/sdl/text_dialog.h"
#include "platform/sdl/text_field.h"
