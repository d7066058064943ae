<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="hu">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Névjegy</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Logó</source>
        <extracomment>The name a screen reader gives the logo picture.</extracomment>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Zuborka játék</source>
        <extracomment>The maker&apos;s name, then &apos;game&apos;.</extracomment>
        <translation>Un jeu Zuborka</translation>
    </message>
    <message>
        <source>Írta: a Zuborka csapat</source>
        <translation>Écrit par l’équipe Zuborka</translation>
    </message>
    <message>
        <source>2004. Október</source>
        <extracomment>The date the game was written.</extracomment>
        <translation>Octobre 2004</translation>
    </message>
</context>
<context>
    <name>BusCheck</name>
    <message>
        <source>A munkamenet-busz %1 másodperc alatt sem válaszolt: a játék nélküle indul, képernyőolvasó nélkül.</source>
        <translation>Le bus de session n’a pas répondu en %1 secondes : le jeu démarre sans lui, et sans lecteur d’écran.</translation>
    </message>
    <message>
        <source>Az akadálymentesítési busz indítója %1 másodperc alatt sem válaszolt: a játék képernyőolvasó nélkül indul.</source>
        <translation>Le lanceur du bus d’accessibilité n’a pas répondu en %1 secondes : le jeu démarre sans lecteur d’écran.</translation>
    </message>
    <message>
        <source>Az akadálymentesítési busz %1 másodperc alatt sem válaszolt: a játék képernyőolvasó nélkül indul.</source>
        <translation>Le bus d’accessibilité n’a pas répondu en %1 secondes : le jeu démarre sans lecteur d’écran.</translation>
    </message>
    <message>
        <source>Az akadálymentesítési regiszter %1 másodperc alatt sem válaszolt: a játék képernyőolvasó nélkül indul.</source>
        <translation>Le registre d’accessibilité n’a pas répondu en %1 secondes : le jeu démarre sans lecteur d’écran.</translation>
    </message>
    <message>
        <source>A munkamenet-busz bontotta a kapcsolatot: a játék nélküle indul, képernyőolvasó nélkül.</source>
        <translation>Le bus de session a coupé la connexion : le jeu démarre sans lui, et sans lecteur d’écran.</translation>
    </message>
    <message>
        <source>Az akadálymentesítési busz bontotta a kapcsolatot: a játék képernyőolvasó nélkül indul.</source>
        <translation>Le bus d’accessibilité a coupé la connexion : le jeu démarre sans lecteur d’écran.</translation>
    </message>
</context>
<context>
    <name>Button</name>
    <message>
        <source>OK</source>
        <extracomment>The button that closes a dialog, accepting it.</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Használat: %1 [KAPCSOLÓ]... [Qt-kapcsolók]
Lássuk, mennyire vagy gyors! – egérreflex-játék.

  -h, --help     ez a súgó
  -v, --version  a program neve és változata

A Qt szokásos kapcsolói (például -platform NÉV, -style NÉV, -reverse,
-display KIJELZŐ) is használhatók.
</source>
        <extracomment>The whole help of the command line; keep the options and the %1 (the program&apos;s name) as they are.</extracomment>
        <translation>Utilisation&#xa0;: %1 [OPTION]... [options Qt]
Voyons si tu es rapide&#xa0;! – un jeu de réflexes avec la souris.

  -h, --help     affiche cette aide
  -v, --version  affiche le nom et la version du programme

Les options habituelles de Qt (par exemple -platform NOM, -style NOM,
-reverse, -display AFFICHAGE) marchent aussi.
</translation>
    </message>
    <message>
        <source>fölösleges argumentum</source>
        <extracomment>Before the name of an argument the program refuses.</extracomment>
        <translation>argument en trop</translation>
    </message>
    <message>
        <source>hiányzik az érték</source>
        <extracomment>Before the name of an option that wants a value and has none.</extracomment>
        <translation>valeur manquante</translation>
    </message>
    <message>
        <source>ismeretlen kapcsoló</source>
        <extracomment>Before the name of an option the program does not know.</extracomment>
        <translation>option inconnue</translation>
    </message>
    <message>
        <source>Lásd</source>
        <extracomment>In &quot;see: pirolda --help&quot;, after an error.</extracomment>
        <translation>Voir</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Ismeretlen hiba</source>
        <extracomment>The error box&apos;s message for an error that carries no text of its own.</extracomment>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Lássuk, mennyire vagy gyors!</source>
        <extracomment>The main window&apos;s title, and the game&apos;s name.</extracomment>
        <translation>Voyons si tu es rapide&#xa0;!</translation>
    </message>
    <message>
        <source>Hátralevő idő</source>
        <extracomment>Caption of the seconds-left display; the box is 81 px wide.</extracomment>
        <translation>Temps restant</translation>
    </message>
    <message>
        <source>Találatok</source>
        <extracomment>Caption of the hit counter; the box is 81 px wide.</extracomment>
        <translation>Points</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <extracomment>Shown over the board while the game is paused (F3); red, 32 px high, in a 108 × 37 px box.</extracomment>
        <translation>PAUSE</translation>
    </message>
    <message>
        <source>&amp;Fájl</source>
        <extracomment>The &amp; marks the access key: unique among the menu bar&apos;s titles; in a translation not on J or j, whose underline vanishes in the letter&apos;s tail.</extracomment>
        <translation>J&amp;eu</translation>
    </message>
    <message>
        <source>&amp;Beállítások</source>
        <extracomment>The &amp; marks the access key: unique among the menu bar&apos;s titles; in a translation not on J or j, whose underline vanishes in the letter&apos;s tail.</extracomment>
        <translation>&amp;Réglages</translation>
    </message>
    <message>
        <source>&amp;Súgó</source>
        <extracomment>The &amp; marks the access key: unique among the menu bar&apos;s titles; in a translation not on J or j, whose underline vanishes in the letter&apos;s tail.</extracomment>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Ú&amp;j játék</source>
        <extracomment>The &amp; marks the access key: unique in its menu.</extracomment>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>&amp;Szünet</source>
        <extracomment>The &amp; marks the access key: unique in its menu. Pauses and resumes the game.</extracomment>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Kilépés</source>
        <extracomment>The &amp; marks the access key: unique in its menu. Ends the program.</extracomment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Játékmenet</source>
        <extracomment>The &amp; marks the access key: unique in its menu; in a translation not on J or j. Opens the settings: one or two mouse buttons, and the game time. It asks for more, so it ends in an ellipsis where the language writes one.</extracomment>
        <translation>&amp;Réglages du jeu…</translation>
    </message>
    <message>
        <source>&amp;Játékszabályok</source>
        <extracomment>The &amp; marks the access key: unique in its menu; in a translation not on J or j. Opens the rules; it asks for nothing more, so no ellipsis.</extracomment>
        <translation>&amp;Règles du jeu</translation>
    </message>
    <message>
        <source>&amp;Névjegy</source>
        <extracomment>The &amp; marks the access key: unique in its menu; in a translation not on J or j. Opens About; it asks for nothing more, so no ellipsis.</extracomment>
        <translation>À &amp;propos</translation>
    </message>
</context>
<context>
    <name>NumberField</name>
    <message>
        <source>Növelés</source>
        <extracomment>What a screen reader calls the number field&apos;s up arrow.</extracomment>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Csökkentés</source>
        <extracomment>What a screen reader calls the number field&apos;s down arrow.</extracomment>
        <translation>Moins</translation>
    </message>
</context>
<context>
    <name>ReleaseButton</name>
    <message>
        <source>Bal kattintás</source>
        <extracomment>The action that clicks the game&apos;s button with the LEFT mouse button, as switch access and voice control offer it.</extracomment>
        <translation>Clic gauche</translation>
    </message>
    <message>
        <source>Jobb kattintás</source>
        <extracomment>The action that clicks the game&apos;s button with the RIGHT mouse button.</extracomment>
        <translation>Clic droit</translation>
    </message>
    <message>
        <source>Mintha az egér bal gombjával kattintanál rá</source>
        <extracomment>What the left-click action does, for switch access and voice control.</extracomment>
        <translation>Comme si tu cliquais dessus avec le bouton gauche de la souris</translation>
    </message>
    <message>
        <source>Mintha az egér jobb gombjával kattintanál rá</source>
        <extracomment>What the right-click action does, for switch access and voice control.</extracomment>
        <translation>Comme si tu cliquais dessus avec le bouton droit de la souris</translation>
    </message>
</context>
<context>
    <name>RulesDialog</name>
    <message>
        <source>Játékszabályok</source>
        <extracomment>The rules&apos; title over the text; the same words name the window.</extracomment>
        <translation>Règles du jeu</translation>
    </message>
    <message>
        <source>Ez a játék eredetileg gyerekeknek készült az egérkezelsé gyakorlására, de ajánlott a kezdő felhasználóknak minden korosztályból.</source>
        <extracomment>Who the game is for; a box of 257 × 41 px (three lines of 10 px text).</extracomment>
        <translation>Ce jeu a d’abord été fait pour aider les enfants à se servir de la souris, mais les débutants de tout âge s’y amuseront aussi.</translation>
    </message>
    <message>
        <source>A játék szabályai egyszerűek. Csupán rá kell kattintani a gombra azzal az egérgombbal, ami rá van írva a gombra (pl.: &quot;Bal&quot; feliratú gombra az egér balgombjával). A Beállítások menüpontban be lehet állítani hány gombbal játsszál (1 vagy 2), valamint az</source>
        <extracomment>What to do and what the goal is; a box of 257 × 65 px (five lines of 10 px text). Where it fits, say in a short clause what the Reflex figure at the end is: the hits per second. Its last sentence goes on in the next text, which starts a line of its own.</extracomment>
        <translation>C’est simple&#xa0;: clique sur le bouton avec le bouton de la souris qu’il indique, par exemple sur «&#xa0;gauche&#xa0;» avec le gauche. Touche-le le plus souvent possible avant la fin du chrono&#xa0;! Tes réflexes&#xa0;: tes points par seconde. Dans «&#xa0;Réglages&#xa0;», tu choisis si tu joues avec 1&#xa0;ou&#xa0;2&#xa0;boutons</translation>
    </message>
    <message>
        <source>időt is, hány másodpercig akarsz játszani.</source>
        <extracomment>The end of the sentence the text before leaves open; one line of 257 px.</extracomment>
        <translation>et combien de secondes dure une partie.</translation>
    </message>
    <message>
        <source>Kellemes időtöltést és játékot kíván:</source>
        <extracomment>A good wish before the signature; one line of 257 px.</extracomment>
        <translation>Amuse-toi bien&#xa0;! Bonne partie de la part de</translation>
    </message>
    <message>
        <source>A fejlesztő</source>
        <extracomment>The signature under the rules; the box is 57 px wide.</extracomment>
        <translation>l’auteur</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Beállítások</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Játékidő: (10 - 600 sec)</source>
        <extracomment>What a screen reader says about the settings dialog.</extracomment>
        <translation>Durée de la partie en secondes&#xa0;: de 1 à 600</translation>
    </message>
    <message>
        <source>Nyomógombok száma</source>
        <extracomment>How many mouse buttons the game uses, 1 or 2: a question of how many (&quot;How many buttons?&quot;), not of which.</extracomment>
        <translation>Combien de boutons&#xa0;?</translation>
    </message>
    <message>
        <source>Játékidő:</source>
        <extracomment>The game&apos;s length in seconds; the number field starts 80 px right of the label.</extracomment>
        <translation>Durée&#xa0;:</translation>
    </message>
    <message>
        <source>(10 - 600 sec)</source>
        <extracomment>The game time&apos;s bounds in seconds, as the game has always shown them; the field takes 1 to 600. Starts 80 px right of the label, 13 px text.</extracomment>
        <translation>(de 1 à 600&#xa0;s)</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>nem nyílik meg az ablak: %1 (telepített platformok: %2)</source>
        <extracomment>The one line when no window can open; %1: what each platform tried (the texts below, joined by &quot;; &quot;), %2: the installed platforms.</extracomment>
        <translation>impossible d’ouvrir une fenêtre&#xa0;: %1 (plateformes installées&#xa0;: %2)</translation>
    </message>
    <message>
        <source>nincs „%1” nevű platform</source>
        <extracomment>A platform asked for that is not installed; %1: its name.</extracomment>
        <translation>il n’y a pas de plateforme «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>„%1”: nem érhető el a(z) „%2” X-kijelző</source>
        <extracomment>%1: the platform (xcb), %2: the X display it could not connect to (:0).</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a pas pu joindre l’affichage X «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>„%1”: nincs X-kijelző (a DISPLAY nincs beállítva)</source>
        <extracomment>%1: the platform (xcb); keep DISPLAY, the environment variable&apos;s name.</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a trouvé aucun affichage X (DISPLAY n’est pas défini)</translation>
    </message>
    <message>
        <source>„%1”: nem érhető el a(z) „%2” Wayland-kijelző</source>
        <extracomment>%1: the platform (wayland), %2: the Wayland display it could not connect to (wayland-0).</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a pas pu joindre l’affichage Wayland «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>„%1”: nem indult el</source>
        <extracomment>%1: a platform that failed for reasons of its own (offscreen, vnc, ...).</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’a pas démarré</translation>
    </message>
</context>
<context>
    <name>Target</name>
    <message>
        <source>Bal</source>
        <extracomment>On the target: release the LEFT mouse button on it. A word a child knows; it must fit a 40 × 30 px button.</extracomment>
        <translation>gauche</translation>
    </message>
    <message>
        <source>Jobb</source>
        <extracomment>On the target: release the RIGHT mouse button on it. A word a child knows; it must fit a 40 × 30 px button.</extracomment>
        <translation>droite</translation>
    </message>
    <message>
        <source>Pause</source>
        <extracomment>On the target while the game is paused (F3). It must fit a 40 × 30 px button.</extracomment>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>%1: %2</source>
        <extracomment>On the terminal: %1 a name or a label (pirolda, an error, &quot;see&quot;), %2 what follows it. Only the punctuation between them is to translate.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>TimeUpDialog</name>
    <message>
        <source>Lejárt az idő!</source>
        <extracomment>Title of the dialog that shows the results when the countdown reaches zero.</extracomment>
        <translation>C’est fini&#xa0;!</translation>
    </message>
    <message>
        <source>Idő:</source>
        <extracomment>The game&apos;s length in seconds follows at x = 176.</extracomment>
        <translation>Durée&#xa0;:</translation>
    </message>
    <message>
        <source>Találatok Száma:</source>
        <extracomment>The number of hits follows at x = 176.</extracomment>
        <translation>Points&#xa0;:</translation>
    </message>
    <message>
        <source>Reflex:</source>
        <extracomment>Hits per second over the game; the figure follows at x = 176.</extracomment>
        <translation>Réflexes&#xa0;:</translation>
    </message>
    <message>
        <source>Gomb/sec</source>
        <extracomment>Unit of the Reflex figure: hits per second. At most 77 px wide.</extracomment>
        <translation>points/s</translation>
    </message>
    <message>
        <source>Új játék</source>
        <extracomment>Button: starts a new game. 75 px wide.</extracomment>
        <translation>Rejouer</translation>
    </message>
    <message>
        <source>Kilépés</source>
        <extracomment>Button: ends the program. 75 px wide.</extracomment>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <extracomment>The game&apos;s length: %1 seconds.</extracomment>
        <translation>%1&#xa0;s</translation>
    </message>
    <message>
        <source>%1 db</source>
        <extracomment>The number of hits, %1; &quot;db&quot; is Hungarian for &quot;pieces&quot;.</extracomment>
        <translation>%1</translation>
    </message>
</context>
</TS>
