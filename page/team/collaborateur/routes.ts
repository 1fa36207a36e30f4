// Every path of the sharing server a phone calls. The host keeps its own list of the same routes and a
// host test checks that the two agree: a route added or renamed on one side only fails that test.
export const ROUTES_WIFI = {
  info: '/api/wifi/info',
  sel: '/api/wifi/salt',
  connexion: '/api/wifi/login',
  deconnexion: '/api/wifi/logout',
  rejoindre: '/api/wifi/rejoindre',
  instantane: '/api/wifi/snapshot',
  changement: '/api/wifi/mutate',
} as const;

export type RouteWifi = (typeof ROUTES_WIFI)[keyof typeof ROUTES_WIFI];
