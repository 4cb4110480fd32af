# The mean brightness (0 to 255) of a grid of points in the rectangle X Y W H of the screen.
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x, y, w, h = (int(a) for a in sys.argv[1:5])
anzeige = x11.XOpenDisplay(None)
bild = x11.XGetImage(anzeige, x11.XDefaultRootWindow(anzeige), x, y, w, h, 0xFFFFFFFF, 2)
werte = []
for i in range(1, 20):
    for j in range(1, 20):
        p = x11.XGetPixel(bild, w * i // 20, h * j // 20)
        werte.append(((p >> 16) & 255) * 0.3 + ((p >> 8) & 255) * 0.59 + (p & 255) * 0.11)
print(int(sum(werte) / len(werte)))
