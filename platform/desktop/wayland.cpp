// What is asked of Wayland itself, before and after SDL's Wayland driver has the display: whether
// the compositor offers a seat (SDL 2.26's driver crashes in its start-up without one), and
// whether the connection SDL holds has failed. libwayland-client is loaded as SDL loads it, by
// name at run time, so a program that never meets Wayland never needs it.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>

#include "platform/desktop/machine.h"

namespace {

struct wl_display;
struct wl_proxy;
struct wl_interface;

struct RegistryListener {
    void (*global)(void* data, wl_proxy* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void (*global_remove)(void* data, wl_proxy* registry, std::uint32_t name);
};

struct Client {
    wl_display* (*connect)(const char*);
    void (*disconnect)(wl_display*);
    int (*roundtrip)(wl_display*);
    int (*get_error)(wl_display*);
    wl_proxy* (*marshal_constructor)(wl_proxy*, std::uint32_t, const wl_interface*, ...);
    int (*add_listener)(wl_proxy*, void (**)(void), void*);
    void (*destroy)(wl_proxy*);
    const wl_interface* registry_interface;
};

template <typename F>
bool find(void* lib, const char* name, F* f) {
    *f = reinterpret_cast<F>(dlsym(lib, name));
    return *f != nullptr;
}

// The library and what is used of it, or null when it cannot be loaded.
const Client* client() {
    static Client c;
    static const bool ok = [] {
        void* lib = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!lib) return false;
        return find(lib, "wl_display_connect", &c.connect) && find(lib, "wl_display_disconnect", &c.disconnect) &&
               find(lib, "wl_display_roundtrip", &c.roundtrip) && find(lib, "wl_display_get_error", &c.get_error) &&
               find(lib, "wl_proxy_marshal_constructor", &c.marshal_constructor) &&
               find(lib, "wl_proxy_add_listener", &c.add_listener) && find(lib, "wl_proxy_destroy", &c.destroy) &&
               (c.registry_interface = static_cast<const wl_interface*>(dlsym(lib, "wl_registry_interface")));
    }();
    return ok ? &c : nullptr;
}

void note_global(void* data, wl_proxy*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}

void ignore_removal(void*, wl_proxy*, std::uint32_t) {}

}  // namespace

WaylandSeat wayland_seat() {
    const Client* c = client();
    if (!c) return WaylandSeat::kUnknown;
    wl_display* d = c->connect(nullptr);  // WAYLAND_DISPLAY, as SDL will take it
    if (!d) return WaylandSeat::kUnknown;
    constexpr std::uint32_t kGetRegistry = 1;  // wl_display.get_registry
    wl_proxy* registry =
        c->marshal_constructor(reinterpret_cast<wl_proxy*>(d), kGetRegistry, c->registry_interface, nullptr);
    bool seat = false;
    static RegistryListener listener{note_global, ignore_removal};
    bool answered = false;
    if (registry && c->add_listener(registry, reinterpret_cast<void (**)(void)>(&listener), &seat) == 0)
        answered = c->roundtrip(d) >= 0;
    if (registry) c->destroy(registry);
    c->disconnect(d);
    if (!answered) return WaylandSeat::kUnknown;
    return seat ? WaylandSeat::kYes : WaylandSeat::kNo;
}

bool wayland_failed(void* display) {
    const Client* c = client();
    return c && display && c->get_error(static_cast<wl_display*>(display)) != 0;
}
