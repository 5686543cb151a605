// Starts the game in the page: checks for WebGL2, mounts the saves folder on IndexedDB before the game
// reads it, and registers the service worker that lets the page start without a network.
"use strict";

function showFatal(text) {
  const box = document.getElementById("fatal");
  box.textContent = text;
  box.hidden = false;
}

function hasWebGL2() {
  try {
    return !!document.createElement("canvas").getContext("webgl2");
  } catch (e) {
    return false;
  }
}

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch((e) => console.warn("service worker: " + e));
}

// The game's history entry: the browser's back gesture comes back to this page as a popstate, which the
// game hears as the back key.
history.pushState({ farholm: true }, "");
window.addEventListener("popstate", () => {
  history.pushState({ farholm: true }, "");
  if (window.Module && Module.ccall) Module.ccall("farholm_back_key", null, [], []);
});

if (!hasWebGL2()) {
  showFatal("This browser cannot draw the game: it needs WebGL 2. Try a current Chrome, Firefox or Safari.");
} else {
  window.Module = {
    canvas: document.getElementById("canvas"),
    // The saves folder lives in IndexedDB: load it before main() runs.
    preRun: [
      function () {
        FS.mkdir("/saves");
        FS.mount(IDBFS, {}, "/saves");
        Module.addRunDependency("saves");
        FS.syncfs(true, function (err) {
          if (err) {
            console.warn("saves: cannot read the browser's storage: " + err);
            Module.storageRefused = true;
          }
          Module.removeRunDependency("saves");
        });
      },
    ],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => showFatal("The game stopped: " + what),
  };
  const script = document.createElement("script");
  script.src = "farholm.js";
  script.onerror = () => showFatal("The game's files could not be loaded.");
  document.body.appendChild(script);
}

// Called by the game after each save was written into the mounted folder.
window.farholmFlushSaves = function () {
  FS.syncfs(false, function (err) {
    if (err) {
      console.warn("saves: the browser refused to keep them: " + err);
      document.getElementById("storage-warning").hidden = false;
      Module.ccall("farholm_storage_failed", null, ["string"], [String(err)]);
    }
  });
};

window.farholmStorageWarning = function () {
  document.getElementById("storage-warning").hidden = false;
};

// The game's export: the save file handed to the player as a download.
window.farholmOfferDownload = function (name, bytes) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
};

// The game's import: the player picks a file, which is copied into the game's temporary files and
// handed to the game by its path.
window.farholmPickFile = function (accept) {
  const input = document.createElement("input");
  input.type = "file";
  input.accept = accept;
  input.addEventListener("change", async () => {
    const file = input.files && input.files[0];
    if (!file) return;
    const path = "/tmp/picked-save";
    FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    Module.ccall("farholm_file_picked", null, ["string"], [path]);
  });
  input.click();
};
