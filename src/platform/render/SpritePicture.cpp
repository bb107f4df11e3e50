/*
 * Turns a sprite's JSON picture description into a pixel rectangle by parsing it, then measuring
 * it with an image library built for that one call.
 */
#include "platform/render/SpritePicture.h"

#include "platform/render/ImageLibrary.h"
#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"
#include "platform/scene/AssetsDir.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace platform {

bool readPicture(const Json& json, const ImageLibrary& images, PictureDesc& out, std::string& error) {
    // The result is overwritten even when reading fails, so use it only after true.
    out = PictureDesc::fromJson(json, error);
    if (!error.empty()) return false;
    return images.measure(out, error);
}

Rect spritePixelRect(const Sprite& sprite) {
    if (sprite.picture->is_null()) return {};
    SceneContext* context = sprite.scene().context();
    ImageLibrary images(context ? context->assetsDir() : platform::defaultAssetsDir(),
                        [](const std::string&) {});
    PictureDesc picture;
    std::string error;
    if (!readPicture(sprite.picture, images, picture, error)) {
        // Without a scene context the zeros are returned with no warning.
        if (context)
            context->warn("Sprite on \"" + sprite.object().path() + "\": picture: " + error);
        return {};
    }
    return picture.pixelRect();
}

}  // namespace platform
