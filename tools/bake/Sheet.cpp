/*
 * Draws a list of PNG files into one labelled picture. A first pass loads the images and gives
 * each a place in rows, from which the sheet's height follows; a second pass paints them and frees
 * their surfaces. A file that can't be read is named on stderr and left out.
 */
#include "Sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

namespace bake {

bool writeSheet(const std::string& out, const std::vector<std::string>& pictures, int width,
                const std::string& ground) {
    struct Item {
        cairo_surface_t* surface;
        std::string label;
        int x, y;
    };
    std::vector<Item> items;
    const int pad = 12, label = 16;
    int x = pad, y = pad, rowHeight = 0;
    for (const auto& path : pictures) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "%s: not a PNG\n", path.c_str());
            cairo_surface_destroy(s);
            continue;
        }
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // The second test keeps a picture wider than the sheet from wrapping while its row is
        // still empty, so no blank row comes before it.
        if (x + w + pad > width && x > pad) {
            x = pad;
            y += rowHeight + label + pad;
            rowHeight = 0;
        }
        items.push_back({s, path.substr(path.rfind('/') + 1), x, y});
        // Takes at least 90 pixels per picture, so that small icons leave some room for the names
        // below them.
        x += std::max(w, 90) + pad;
        rowHeight = std::max(rowHeight, h);
    }
    int height = y + rowHeight + label + pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    unsigned r = 0x80, g = 0x78, b = 0x70;
    // sscanf leaves the channels it can't read untouched, so an empty ground keeps the default
    // colour set above.
    std::sscanf(ground.c_str(), "#%02x%02x%02x", &r, &g, &b);
    cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
    cairo_paint(cr);
    cairo_set_font_size(cr, 11);
    for (auto& it : items) {
        cairo_set_source_surface(cr, it.surface, it.x, it.y);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, it.x, it.y + cairo_image_surface_get_height(it.surface) + 12);
        cairo_show_text(cr, it.label.c_str());
        cairo_surface_destroy(it.surface);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

} // namespace bake
