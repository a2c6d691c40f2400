/*
 * Ties keys of engine::KeyCode to text with a single AF_ENUM_NAMES table and holds no other code.
 * Each text is the enumerator's own identifier, letter for letter, so a key reads the same in C++
 * and in a level file. Each key and each text occurs once, which keeps the pairing unambiguous in
 * both directions.
 */
#pragma once
// The names level files give keyboard keys, those of the keys themselves.

#include "engine/input/KeyCode.h"
#include "engine/serialization/EnumNames.h"

// The texts are data that level files already contain, so changing one here breaks the match with
// files that use the old spelling. A digit key goes by "Alpha7" and not "7", and the left and
// right modifiers are separate entries. "None" has a row too, so an unset key can be written by
// name.
AF_ENUM_NAMES(engine::KeyCode, {engine::KeyCode::None, "None"}, {engine::KeyCode::Backspace, "Backspace"},
              {engine::KeyCode::Tab, "Tab"}, {engine::KeyCode::Return, "Return"}, {engine::KeyCode::Escape, "Escape"},
              {engine::KeyCode::Space, "Space"}, {engine::KeyCode::Delete, "Delete"},
              {engine::KeyCode::UpArrow, "UpArrow"}, {engine::KeyCode::DownArrow, "DownArrow"},
              {engine::KeyCode::RightArrow, "RightArrow"}, {engine::KeyCode::LeftArrow, "LeftArrow"},
              {engine::KeyCode::Alpha0, "Alpha0"}, {engine::KeyCode::Alpha1, "Alpha1"},
              {engine::KeyCode::Alpha2, "Alpha2"}, {engine::KeyCode::Alpha3, "Alpha3"},
              {engine::KeyCode::Alpha4, "Alpha4"}, {engine::KeyCode::Alpha5, "Alpha5"},
              {engine::KeyCode::Alpha6, "Alpha6"}, {engine::KeyCode::Alpha7, "Alpha7"},
              {engine::KeyCode::Alpha8, "Alpha8"}, {engine::KeyCode::Alpha9, "Alpha9"}, {engine::KeyCode::A, "A"},
              {engine::KeyCode::B, "B"}, {engine::KeyCode::C, "C"}, {engine::KeyCode::D, "D"},
              {engine::KeyCode::E, "E"}, {engine::KeyCode::F, "F"}, {engine::KeyCode::G, "G"},
              {engine::KeyCode::H, "H"}, {engine::KeyCode::I, "I"}, {engine::KeyCode::J, "J"},
              {engine::KeyCode::K, "K"}, {engine::KeyCode::L, "L"}, {engine::KeyCode::M, "M"},
              {engine::KeyCode::N, "N"}, {engine::KeyCode::O, "O"}, {engine::KeyCode::P, "P"},
              {engine::KeyCode::Q, "Q"}, {engine::KeyCode::R, "R"}, {engine::KeyCode::S, "S"},
              {engine::KeyCode::T, "T"}, {engine::KeyCode::U, "U"}, {engine::KeyCode::V, "V"},
              {engine::KeyCode::W, "W"}, {engine::KeyCode::X, "X"}, {engine::KeyCode::Y, "Y"},
              {engine::KeyCode::Z, "Z"}, {engine::KeyCode::LeftShift, "LeftShift"},
              {engine::KeyCode::RightShift, "RightShift"}, {engine::KeyCode::LeftControl, "LeftControl"},
              {engine::KeyCode::RightControl, "RightControl"}, {engine::KeyCode::LeftAlt, "LeftAlt"},
              {engine::KeyCode::RightAlt, "RightAlt"});
