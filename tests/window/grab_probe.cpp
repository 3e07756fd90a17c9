// Says whether another program could grab the pointer and the keyboard now: grabs both on the
// root window, lets them go, and exits 0 if both grabs were granted, 1 if either was refused
// (someone holds a grab), 2 without an X server. With --hold it keeps both grabs until its
// standard input closes, as a program that holds the pointer would.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

int main(int argc, char* argv[]) {
    const bool hold = argc > 1 && std::strcmp(argv[1], "--hold") == 0;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fputs("grab_probe: no X server\n", stderr);
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;

    const auto pointer = std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&std::free)>(
        xcb_grab_pointer_reply(
            connection,
            xcb_grab_pointer(connection, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                             XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr),
        &std::free);
    const auto keyboard = std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)>(
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    const bool pointerGranted = pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS;
    const bool keyboardGranted = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
    std::printf("pointer %s, keyboard %s\n", pointerGranted ? "granted" : "refused",
                keyboardGranted ? "granted" : "refused");
    std::fflush(stdout);
    if (hold) {
        char ignored = 0;
        while (read(STDIN_FILENO, &ignored, 1) > 0) {
        }
    }
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_disconnect(connection);
    return pointerGranted && keyboardGranted ? 0 : 1;
}
