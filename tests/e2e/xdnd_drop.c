/* Drops files on the X window under a screen point the way a Linux file manager does (the XDND protocol,
 * offering text/uri-list), so that Wine hands the drop to the Windows program as it would a drop from the
 * Explorer. Built natively by the test that uses it.
 *
 *   xdnd_drop X Y URI...     exits 0 when the target took the drop, 1 when it refused it, 2 on a failure */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

/* Display connection opened once in main and used by every helper below. */
static Display* dpy;
/* One-pixel window that owns XdndSelection; its id goes into data.l[0] of every message, so main
   creates it before the first send_message. */
static Window source;
static Atom aAware, aEnter, aPosition, aStatus, aDrop, aFinished, aLeave, aSelection, aCopy, aUriList;
/* URI list served to the target; main ends each argument with CRLF, as text/uri-list requires. */
static char uris[8192];

/* Walks down from the root through the child window under the point at each level and returns the
   first non-root window that has an XdndAware property; None when a leaf is reached without one. */
static Window find_target(int x, int y) {
    Window w = DefaultRootWindow(dpy), child = None;
    int cx, cy;
    for (;;) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = NULL;
        /* The root is skipped, and any property type counts as aware; the version value is fetched
           but never compared. */
        if (w != DefaultRootWindow(dpy) &&
            XGetWindowProperty(dpy, w, aAware, 0, 1, False, AnyPropertyType, &type, &format, &n, &after,
                               &data) == Success &&
            type != None) {
            XFree(data);
            return w;
        }
        /* Frees whatever the lookup returned when the window was not taken as the target. */
        if (data) XFree(data);
        /* The point is always translated from root coordinates, so x and y stay screen-relative at
           every depth. */
        if (!XTranslateCoordinates(dpy, DefaultRootWindow(dpy), w, x, y, &cx, &cy, &child) || child == None)
            return None;
        w = child;
    }
}

/* Builds a format-32 client message carrying the source window in l[0] and four caller values,
   then flushes so the target gets it before the caller blocks in wait_for. */
static void send_message(Window target, Atom type, long l1, long l2, long l3, long l4) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)source;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(dpy, target, False, NoEventMask, &e);
    XFlush(dpy);
}

/* Replies to the target's conversion request: only a text/uri-list request that names a property
   gets the list; any other target is refused by answering with property None. */
static void answer_selection(XSelectionRequestEvent* r) {
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r->requestor;
    reply.xselection.selection = r->selection;
    reply.xselection.target = r->target;
    reply.xselection.time = r->time;
    reply.xselection.property = None;
    if (r->target == aUriList && r->property != None) {
        XChangeProperty(dpy, r->requestor, r->property, r->target, 8, PropModeReplace, (unsigned char*)uris,
                        (int)strlen(uris));
        reply.xselection.property = r->property;
    }
    XSendEvent(dpy, r->requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

/* Serves selection requests until a client message of `type` arrives; 0 on time-out. */
static int wait_for(Atom type, XClientMessageEvent* out) {
    /* Ten-second deadline, measured in whole seconds. */
    time_t end = time(NULL) + 10;
    while (time(NULL) < end) {
        /* Queued events are drained first; selection requests are served here because the target
           fetches the data after XdndDrop and before it sends XdndFinished; other events are
           dropped. */
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == SelectionRequest) answer_selection(&e.xselectionrequest);
            if (e.type == ClientMessage && e.xclient.message_type == type) {
                *out = e.xclient;
                return 1;
            }
        }
        int fd = ConnectionNumber(dpy);
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        struct timeval tv = {0, 100000};
        /* Sleeps at most 100 ms on the connection socket so the loop does not spin while nothing
           arrives. */
        select(fd + 1, &set, NULL, NULL, &tv);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    dpy = XOpenDisplay(NULL);
    if (!dpy) return 2;
    for (int i = 3; i < argc; ++i) {
        /* The limit keeps room for CRLF and the terminator: with 8000 bytes used, at most 189 more
           characters go in; longer input is cut short. */
        strncat(uris, argv[i], sizeof uris - strlen(uris) - 3);
        strcat(uris, "\r\n");
    }
    aAware = XInternAtom(dpy, "XdndAware", False);
    aEnter = XInternAtom(dpy, "XdndEnter", False);
    aPosition = XInternAtom(dpy, "XdndPosition", False);
    aStatus = XInternAtom(dpy, "XdndStatus", False);
    aDrop = XInternAtom(dpy, "XdndDrop", False);
    aFinished = XInternAtom(dpy, "XdndFinished", False);
    aLeave = XInternAtom(dpy, "XdndLeave", False);
    aSelection = XInternAtom(dpy, "XdndSelection", False);
    aCopy = XInternAtom(dpy, "XdndActionCopy", False);
    aUriList = XInternAtom(dpy, "text/uri-list", False);
    const int x = atoi(argv[1]), y = atoi(argv[2]);

    Window target = find_target(x, y);
    if (target == None) {
        fprintf(stderr, "no drop target at %d,%d\n", x, y);
        return 2;
    }
    source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    /* Ownership is taken before XdndEnter so the target's conversion request reaches
       answer_selection. */
    XSetSelectionOwner(dpy, aSelection, source, CurrentTime);

    XClientMessageEvent m;
    /* The high byte of l[1] is protocol version 5 and bit 0 clear says the types fit in l[2] to
       l[4]; only text/uri-list is offered. */
    send_message(target, aEnter, 5L << 24, (long)aUriList, None, None);
    /* Root coordinates are packed as x << 16 | y, e.g. 100,50 gives 0x00640032; l[4] proposes the
       copy action. */
    send_message(target, aPosition, 0, ((long)x << 16) | y, CurrentTime, (long)aCopy);
    if (!wait_for(aStatus, &m)) {
        fprintf(stderr, "no XdndStatus\n");
        return 2;
    }
    /* Bit 0 of l[1] in XdndStatus is the accept flag; a refusal is ended with XdndLeave and exit
       code 1. */
    if (!(m.data.l[1] & 1)) {
        send_message(target, aLeave, 0, 0, 0, 0);
        return 1;
    }
    send_message(target, aDrop, 0, CurrentTime, 0, 0);
    if (!wait_for(aFinished, &m)) {
        fprintf(stderr, "no XdndFinished\n");
        return 2;
    }
    /* The display is closed only on success; other exits leave that to process exit. */
    XCloseDisplay(dpy);
    return 0;
}
