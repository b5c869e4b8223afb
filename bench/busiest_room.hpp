#pragma once
// The busiest room a game can have, filled into a scene state in play on
// any canvas: every image slot taken with the room's pictures last, 200 room
// objects of two pictures each before, among and in front of the
// characters, 127 characters of two pictures each, parallax, 500
// particles, the three effect areas, ten lightning bolts of 20 segments, 50
// texts bound to the room and every overlay. The scene's target indexes
// are left as they are.

#include <string>

#include "tests/render/font_fixture.hpp"
#include "tests/render/scene_fixture.hpp"

namespace quillo {

class BusiestRoom {
 public:
  explicit BusiestRoom(SceneState& scene) : scene(scene), m(*scene.vars), canvas(*scene.graphics.canvas) {
    fillimages();
    placeobjects();
    placecharacters();
    startparticles();
    starteffects();
    bindtexts();
  }

 private:
  // A picture of every frame in slots 1.., the other slots taken by
  // pictures of other rooms, the room's own two in the last slots.
  void fillimages() {
    const TextureId other = canvas.create_target(64, 64);
    for (int slot = 1; slot <= m.gameimages.hi(); ++slot)
      m.gameimages[slot] = {static_cast<int32_t>(other), "roo_elsewhere" + std::to_string(slot), 64, 64};
    m.gameimages[m.gameimages.hi() - 1] = picture("roo_far", 2400, 1200);
    m.gameimages[m.gameimages.hi()] = picture("roo_main", 2400, 1200);
    scene.room().paraimage = "far";
    scene.room().mainimage = "main";
    scene.room().position = {200, 60};
  }

  Rimg picture(const std::string& key, int w, int h) {
    return {static_cast<int32_t>(canvas.create_target(w, h)), key, w, h};
  }

  // A frame of two pictures, each in its own slot.
  void twopictures(Rframe& frame, const std::string& prefix, const std::string& name) {
    frame.image1 = name + "a";
    frame.image2 = name + "b";
    frame.x2 = 4;
    frame.y2 = -6;
    m.gameimages[nextslot++] = picture(prefix + "_" + frame.image1, 40, 60);
    m.gameimages[nextslot++] = picture(prefix + "_" + frame.image2, 20, 20);
  }

  void placeobjects() {
    for (int n = 1; n <= 200; ++n) {
      Robj& definition = m.objects[n];
      definition.name = "thing" + std::to_string(n);
      twopictures(definition.frame.write(1).write(1), "roo", definition.name);
      Rroomobj& object = scene.room().objekt.write(n);
      object.instance = definition.name;
      object.sourcenum = n;
      object.zustand = 1;
      object.position = {static_cast<float>(n * 9 % m.screenwidth),
                         static_cast<float>(n * 5 % m.screenheight)};
      object.viewstyle = n % 3;
      object.middleplus = n % 96 + 1;
    }
    scene.room().maxobj = 200;
  }

  void placecharacters() {
    scene.room().deepline1 = 10;
    scene.room().deepline2 = 40;
    scene.room().zoomfactor = 2;
    for (int n = 1; n <= activeroomchars; ++n) {
      Rroomchar& rc =
          scene.placecharacter(n, static_cast<float>(n * 15), static_cast<float>(n * 8 % m.screenheight));
      twopictures(m.characters[n].frame.write(1).write(1), "cha" + std::to_string(n), "stand");
      rc.startdirection = n % 2 ? 4 : 1;
    }
  }

  void startparticles() {
    twopictures(m.objects[201].frame.write(1).write(1), "par", "drop");
    for (Rparticle& particle : m.particles) {
      particle.active = true;
      particle.object = 201;
      particle.state = 1;
      particle.anipos.fill(1);
      particle.angle = 0.5;
    }
  }

  void starteffects() {
    Rroom& room = scene.room();
    room.fxshape[1].active = true;
    for (int n : {2, 3}) {
      room.fxshape[n].active = true;
      room.fxshape[n].style = 1;
      room.fxshape[n].middle = 10 * n;
    }
    for (Rlightning& bolt : m.lightnings) {
      bolt.active = true;
      bolt.segments = 20;
      bolt.x2 = 500;
      bolt.y2 = 500;
    }
    Reffects& fx = m.effects;
    fx.fogalpha = fx.noisealpha = fx.colornoisealpha = fx.scanlinesalpha = fx.monitoralpha = 0x40000000;
    fx.scanlineson = fx.monitoron = fx.super8on = true;
    fx.super8dustcount = 1;
    fx.whiteflashalpha = 0x20;
    m.widescreen = true;
    room.wx = 40;
  }

  void bindtexts() {
    m.fontcount = 1;
    m.gamefonts[1] = fixedfont(8, 8, 8, 7, 1);
    m.gamefonts[1].images[1] = static_cast<int>(canvas.create_target(128, 48));
    for (int n = 1; n <= 50; ++n) {
      RTextline& line = m.textlines[n * 20];
      line.binded = 1;
      line.bindtext = "garden";
      line.zeigen = true;
      line.showntext = "The lantern swings in the wind.";
      line.fontnum = 1;
      line.pos = {static_cast<float>(n * 30), static_cast<float>(n * 20)};
    }
  }

  SceneState& scene;
  Mainvars& m;
  Canvas& canvas;
  int nextslot = 1;
};

}  // namespace quillo
