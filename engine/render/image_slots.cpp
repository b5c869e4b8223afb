#include "engine/render/image_slots.hpp"

namespace quillo {

int freeimageslot(const ScreenVars& vars) {
  for (int slot = 1; slot <= vars.gameimages.hi(); ++slot) {
    if (vars.gameimages[slot].id == -1) return slot;
  }
  return -1;
}

int loadimage(ScreenVars& vars, Canvas& canvas, const std::string& key, const std::string& file) {
  const int slot = freeimageslot(vars);
  TextureId texture = canvas.load_image(file);
  if (texture == no_texture) {
    if (slot != -1) vars.gameimages[slot].name.clear();
    return -1;
  }
  if (slot == -1) {
    // The scratch entry -1 would be the only reference, and no lookup
    // visits it: release the picture at once.
    canvas.remove(texture);
    return -1;
  }
  Rimg& image = vars.gameimages[slot];
  image.name = key;
  image.id = static_cast<int32_t>(texture);
  image.width = imagewidth(canvas, image.id);
  image.height = imageheight(canvas, image.id);
  return slot;
}

void freeimage(ScreenVars& vars, Canvas* canvas, int slot) {
  Rimg* image = vars.gameimages.get(slot);
  if (!image || slot < 1) return;
  if (canvas && image->id > 0) canvas->remove(slottexture(image->id));
  image->name.clear();
  image->id = -1;
}

TextureId slottexture(int id) { return id > 0 ? static_cast<TextureId>(id) : no_texture; }

int imagewidth(const Canvas& canvas, int id) { return canvas.width(slottexture(id)); }

int imageheight(const Canvas& canvas, int id) { return canvas.height(slottexture(id)); }

}  // namespace quillo
