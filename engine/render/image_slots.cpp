/*
 * Puts textures into image slots and takes them out again. Both loadimage forms go through
 * intoslot and differ only in how the texture is made; freeimage undoes their work. A slot is free
 * while its id is -1, and changes replace the whole entry through `assign`.
 */
#include "engine/render/image_slots.hpp"

#include <utility>

namespace quillo {

int freeimageslot(const ScreenVars& vars) { return vars.gameimages.index().firstfree(); }

namespace {

// Puts the texture `load` makes into the lowest free slot under the key.
template <class Load>
int intoslot(ScreenVars& vars, Canvas& canvas, const std::string& key, Load load) {
  const int slot = freeimageslot(vars);
  TextureId texture = load();
  if (texture == no_texture) {
    if (slot != -1) {
      // The copied entry still has id -1, so the slot stays free after a failed load.
      Rimg unnamed = std::as_const(vars.gameimages)[slot];
      unnamed.name.clear();
      vars.gameimages.assign(slot, std::move(unnamed));
    }
    return -1;
  }
  if (slot == -1) {
    // The scratch entry -1 would be the only reference, and no lookup
    // visits it: release the picture at once.
    canvas.remove(texture);
    return -1;
  }
  const auto id = static_cast<int32_t>(texture);
  vars.gameimages.assign(slot, Rimg{id, key, imagewidth(canvas, id), imageheight(canvas, id)});
  return slot;
}

}  // namespace

int loadimage(ScreenVars& vars, Canvas& canvas, const std::string& key, const std::string& file) {
  return intoslot(vars, canvas, key, [&] { return canvas.load_image(file); });
}

int loadimage(ScreenVars& vars, Canvas& canvas, const std::string& key, const DecodedPicture& picture) {
  return intoslot(vars, canvas, key, [&] { return canvas.load_image(picture); });
}

void freeimage(ScreenVars& vars, Canvas* canvas, int slot) {
  const Rimg* image = std::as_const(vars.gameimages).get(slot);
  // Slot 0 and the scratch entry -1 are refused even if the table has an entry there.
  if (!image || slot < 1) return;
  // The texture is released first, while the entry still tells its id.
  if (canvas && image->id > 0) canvas->remove(slottexture(image->id));
  Rimg freed = *image;
  freed.name.clear();
  freed.id = -1;
  vars.gameimages.assign(slot, std::move(freed));
}

TextureId slottexture(int id) { return id > 0 ? static_cast<TextureId>(id) : no_texture; }

int imagewidth(const Canvas& canvas, int id) { return canvas.width(slottexture(id)); }

int imageheight(const Canvas& canvas, int id) { return canvas.height(slottexture(id)); }

}  // namespace quillo
