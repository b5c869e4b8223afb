#pragma once
// A game state in play in one room, "garden" (room 1), drawn on any canvas:
// pictures are put into image slots as they would be loaded, and objects
// and characters are placed with one picture each.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"

namespace quillo {

class SceneState {
  std::unique_ptr<Mainvars> owned;  // the state, when it is made here

 public:
  // A 640 x 480 game (cells of 20 pixels, depth buckets of 10) in full light.
  SceneState(Canvas& canvas, int width = 640, int height = 480)
      : SceneState(canvas, std::make_unique<Mainvars>(), nullptr, width, height) {}

  // The same in a state held elsewhere (a run's).
  SceneState(Canvas& canvas, Mainvars& state, int width, int height)
      : SceneState(canvas, nullptr, &state, width, height) {}

 private:
  SceneState(Canvas& canvas, std::unique_ptr<Mainvars> made, Mainvars* state, int width, int height)
      : owned(std::move(made)), vars(state ? state : owned.get()) {
    graphics.canvas = &canvas;
    Mainvars& m = *vars;
    m.screenwidth = width;
    m.screenheight = height;
    m.cellsize = height / 24;
    m.finecellsize = height / 48.0;
    m.gamestate = GameState::ingame;
    m.fadestate = FadeState::voll;
    for (Rimg& image : m.gameimages) image.id = -1;
    m.roomcount = 1;
    m.currentroom = 1;
    Rroom& garden = m.rooms[1];
    garden.name = "garden";
    garden.lightist.fill(255);
  }

 public:
  Rroom& room() { return vars->rooms[1]; }

  // The target groups the scene draws from, each of the screen's size but
  // the 512-pixel patterns: two scene pages, eight noise and eight colour
  // noise patterns, scanlines, the snapshot and two pages of each effect
  // area.
  void addtargets() {
    Mainvars& m = *vars;
    const auto group = [&](int count, int w, int h) {
      const int first = static_cast<int>(graphics.rendertargets.size());
      for (int i = 0; i < count; ++i) graphics.rendertargets.push_back(graphics.canvas->create_target(w, h));
      return first;
    };
    m.scenetarget = group(2, m.screenwidth, m.screenheight);
    m.noisetargets = group(8, 512, 512);
    m.colornoisetargets = group(8, 512, 512);
    m.scanlinetarget = group(1, 512, 512);
    m.snapshottarget = group(1, m.screenwidth, m.screenheight);
    for (int n = 1; n <= 3; ++n) m.fxshapetargets0[n] = group(2, m.screenwidth, m.screenheight);
    for (int n = 1; n <= 3; ++n) m.fxshapetargets1[n] = group(2, m.screenwidth, m.screenheight);
  }

  // A picture of the size in the next free slot under the key; a picture
  // already there under the key is taken again.
  TextureId picture(const std::string& key, int width, int height) {
    for (int slot = 1; slot <= vars->gameimages.hi(); ++slot) {
      Rimg& image = vars->gameimages[slot];
      if (image.name == key) return static_cast<TextureId>(image.id);
      if (image.id != -1) continue;
      const TextureId texture = graphics.canvas->create_target(width, height);
      image = {static_cast<int32_t>(texture), key, width, height};
      return texture;
    }
    return no_texture;
  }

  // Object definition n showing the picture (of the prefix's pictures) in
  // frame 1 of state 1.
  TextureId objectdef(int n, const std::string& prefix, const std::string& image, int width = 20,
                      int height = 20) {
    Robj& definition = vars->objects[n];
    definition.name = "thing" + std::to_string(n);
    definition.frame.write(1).write(1).image1 = image;
    return picture(prefix + "_" + image, width, height);
  }

  // Room object `slot` of the garden, of definition n, shown in state 1.
  Rroomobj& placeobject(int slot, int definition, float x, float y, int viewstyle = 0, int middleplus = 0) {
    Rroom& garden = room();
    Rroomobj& object = garden.objekt.write(slot);
    object.instance = "obj" + std::to_string(slot);
    object.source = vars->objects[definition].name;
    object.sourcenum = definition;
    object.position = {x, y};
    object.zustand = 1;
    object.viewstyle = viewstyle;
    object.middleplus = middleplus;
    garden.maxobj = std::max(garden.maxobj, slot);
    return object;
  }

  // Room character n in the garden with its feet at (x, y), of character
  // definition n standing in animation 1, whose one picture is
  // width x height with the anchor at its bottom middle.
  Rroomchar& placecharacter(int n, float x, float y, int width = 20, int height = 40) {
    Rcharacter& character = vars->characters[n];
    character.name = "figure" + std::to_string(n);
    character.width[1] = static_cast<uint16_t>(width);
    character.height[1] = static_cast<uint16_t>(height);
    character.middle[1] = {width / 2, height};
    Rframe& frame = character.frame.write(1).write(1);
    frame = {};
    frame.image1 = "stand";
    Rroomchar& rc = vars->roomchars[n];
    rc.instance = "char" + std::to_string(n);
    rc.source = character.name;
    rc.sourcenum = n;
    rc.iswhere = "garden";
    rc.position = {x, y};
    rc.aktion = 1;
    rc.charzoom_ist = 100;
    rc.startdirection = 1;
    picture("cha" + std::to_string(n) + "_stand", width, height);
    return rc;
  }

  // The picture room character n shows.
  TextureId charpicture(int n) {
    return static_cast<TextureId>(vars->gameimages[slotof("cha" + std::to_string(n) + "_stand")].id);
  }

  int slotof(const std::string& key) const {
    for (int slot = 1; slot <= vars->gameimages.hi(); ++slot)
      if (vars->gameimages[slot].name == key) return slot;
    return -1;
  }

  Graphics graphics;
  Mainvars* vars;
};

}  // namespace quillo
